/*
 * Draws a chart of level reports into a pixel buffer in memory and writes it out as a PNG through
 * libpng. WriteChart sizes the canvas from the number of levels, then paints the grid, the bars
 * with the line over them, and the axis. Later shapes overwrite earlier ones, so the order of the
 * calls decides what stays visible. Bars and line share one vertical scale that takes fractions
 * from 0 to 1, and the file is opened only once the picture is complete.
 */
#include "tools/level_lab/chart.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>

namespace lab {

namespace {

// Save passes rows of this struct to libpng as packed 8-bit RGB, so it must stay three bytes in
// this order; an added field would shift the pixels.
struct Rgb {
  uint8_t r, g, b;
};

// A 3x5 pixel font: five rows of three columns, '#' lit.
const std::map<char, const char*>& Glyphs() {
  // Text reads a glyph as g[row * 3 + col], so an entry needs all 15 characters: '1' is .#. ##.
  // .#. .#. ### from top to bottom. The space entry must stay, because Text falls back on it
  // through at(), which throws if the key is absent.
  static const std::map<char, const char*> g = {
      {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"}, {'2', "###..#####..###"}, {'3', "###..####..####"},
      {'4', "#.##.####..#..#"}, {'5', "####..###..####"}, {'6', "####..####.####"}, {'7', "###..#..#..#..#"},
      {'8', "####.#####.####"}, {'9', "####.####..####"}, {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."},
      {'C', "####..#..#..###"}, {'D', "##.#.##.##.###."}, {'E', "####..####..###"}, {'F', "####..####..#.."},
      {'G', "####..#.##.####"}, {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"}, {'J', "..#..#..##.####"},
      {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"}, {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"},
      {'O', "####.##.##.####"}, {'P', "####.#####..#.."}, {'Q', "####.##.####..#"}, {'R', "##.#.###.#.##.#"},
      {'S', "####..###..####"}, {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"}, {'V', "#.##.##.##.#.#."},
      {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"}, {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"},
      {'%', "#.#..#.#.#..#.#"}, {'-', "......###......"}, {'.', ".............#."}, {':', "....#.....#...."},
      {'(', ".#.#..#..#...#."}, {')', ".#...#..#..#.#."}, {'/', "..#..#.#.#..#.."}, {' ', "..............."},
      {'+', "....#.###.#...."},
  };
  return g;
}

// Pixels are stored row by row from the top left, with y growing downwards. The drawing methods
// all end in Set, which drops points outside the picture, so shapes may run over the edges.
class Canvas {
 public:
  Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h), fill) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = c;
  }
  // Both corners are included and may come in either order: x from 2 to 5 paints four columns.
  void Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, c);
  }
  void Line(int x0, int y0, int x1, int y1, Rgb c, int thick = 1) {
    // Stepping once per pixel along the longer axis leaves no gaps. From (0, 0) to (10, 4), n is
    // 10 and step 5 lands on (5, 2). When the ends coincide n is 0, and the checks below avoid
    // dividing by it.
    int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
      int x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
      // The halves are whole numbers, so thick 2 and thick 3 both give three pixels, and 1 gives
      // one.
      Rect(x - thick / 2, y - thick / 2, x + thick / 2, y + thick / 2, c);
    }
  }
  // Text in capitals, `scale` pixels per font pixel; returns the width drawn.
  int Text(int x, int y, const std::string& s, Rgb c, int scale = 2) {
    int cx = x;
    for (char ch : s) {
      // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
      // first. A character without a glyph leaves a blank of normal width.
      auto it = Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
      const char* g = it == Glyphs().end() ? Glyphs().at(' ') : it->second;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g[row * 3 + col] == '#') Rect(cx + col * scale, y + row * scale, cx + col * scale + scale - 1, y + row * scale + scale - 1, c);
      // Three columns and one empty one, 8 pixels at scale 2. TextWidth uses the same 4 * scale,
      // and centred or right-aligned labels drift if the two differ.
      cx += 4 * scale;
    }
    return cx - x;
  }
  static int TextWidth(const std::string& s, int scale = 2) { return static_cast<int>(s.size()) * 4 * scale; }

  bool Save(const std::filesystem::path& file, std::string& error) const {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
      error = "cannot write " + file.string();
      return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero and runs
    // the cleanup. Keep objects with destructors out of the code between here and the end of
    // writing, since the jump would skip them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      std::fclose(f);
      error = "libpng failed writing " + file.string();
      return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w_), static_cast<png_uint_32>(h_), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h_; ++y)
      png_write_row(png, reinterpret_cast<png_const_bytep>(&px_[static_cast<size_t>(y * w_)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so the result of fclose counts towards
    // success.
    return std::fclose(f) == 0;
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

Rgb WorldColour(int level) {
  if (level <= 24) return {86, 160, 72};    // forest
  if (level <= 48) return {128, 92, 176};   // portals
  return {70, 150, 200};                    // ice
}

}  // namespace

bool WriteChart(const std::vector<LevelReport>& levels, const std::string& title, const std::filesystem::path& file,
                std::string& error) {
  const int left = 70, right = 70, top = 60, bottom = 70;
  // More than 30 levels get narrow slots, and the same limit decides below whether every level is
  // numbered; change both together.
  const int slot = levels.size() > 30 ? 16 : 36;
  // Counting at least one level keeps the plot one slot wide when the list is empty.
  const int plotW = slot * static_cast<int>(std::max<size_t>(levels.size(), 1)), plotH = 340;
  Canvas c(left + plotW + right, top + plotH + bottom, {250, 250, 246});
  const Rgb ink{40, 40, 40}, grid{220, 220, 214}, line{214, 96, 32};
  // Turns a fraction into a row, with 0 at the bottom: 0 gives 400, 0.5 gives 230 and 1 gives 60.
  // It does not clamp, so callers must.
  auto yOf = [&](double frac) { return top + plotH - static_cast<int>(std::lround(frac * plotH)); };

  c.Text(left, 18, title, ink, 3);
  for (int k = 0; k <= 10; k += 2) {
    int y = yOf(k / 10.0);
    c.Line(left, y, left + plotW, y, grid);
    c.Text(left - 12 - Canvas::TextWidth(std::to_string(k)), y - 5, std::to_string(k), ink);
    std::string pct = std::to_string(k * 10) + "%";
    c.Text(left + plotW + 10, y - 5, pct, line);
  }
  c.Text(8, top - 22, "DIFFICULTY", ink);
  c.Text(left + plotW + 10 - Canvas::TextWidth("RANDOM 3 STARS") + 56, top - 22, "RANDOM 3 STARS", line);

  int prevX = -1, prevY = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelReport& r = levels[i];
    // The right edge is included, so a 16 pixel slot holds a 12 pixel bar and leaves 4 pixels
    // between neighbours.
    int x0 = left + static_cast<int>(i) * slot + 2, x1 = x0 + slot - 5;
    c.Rect(x0, yOf(std::clamp(r.difficulty, 0.0, 10.0) / 10.0), x1, yOf(0), WorldColour(r.level));
    // The mark below the axis also appears for a level whose problem text is not empty.
    if (r.solutionWorst < r.solutionStars || !r.problem.empty()) c.Rect(x0, yOf(0) + 3, x1, yOf(0) + 7, {200, 30, 30});
    // A two-digit number is 16 pixels wide and would fill a narrow slot, so crowded charts number
    // only the first level and multiples of six.
    if (r.level % 6 == 0 || levels.size() <= 30 || i == 0) {
      std::string n = std::to_string(r.level);
      c.Text((x0 + x1) / 2 - Canvas::TextWidth(n) / 2, yOf(0) + 12, n, ink);
    }
    int lx = (x0 + x1) / 2, ly = yOf(r.random.Of(3));
    // Both bars this segment crosses are already painted, so the line stays on top of them. The
    // first level has no earlier point, which prevX = -1 marks.
    if (prevX >= 0) c.Line(prevX, prevY, lx, ly, line, 3);
    c.Rect(lx - 3, ly - 3, lx + 3, ly + 3, line);
    prevX = lx, prevY = ly;
  }
  c.Line(left, yOf(0), left + plotW, yOf(0), ink, 2);
  c.Text(left, top + plotH + 40, "LEVEL  (RED MARK: THE SOLUTION LOSES A STAR AT SOME FRAME RATE OR PHASE)", ink);
  return c.Save(file, error);
}

}  // namespace lab
