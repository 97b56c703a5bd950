/*
 * Finds and opens fonts, breaks text into lines and draws them into an RGBA image. Wrap, Measure
 * and Render each get their font from OpenFont, which looks in a cache, then asks FindFont for a
 * file and may fall back to DejaVu. They share WrapWith and LineHeight, so a measured size matches
 * the lines that Render draws. The cache owns the fonts, and callers must not close them. The
 * cache and the set of reported names are plain statics without a lock, so calls have to come from
 * one thread at a time.
 */
#include "platform/ui/text_render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace bq {

namespace {

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

constexpr std::string_view kFallbackFont = "DejaVuSans-Bold";

// The name becomes part of a path in FindFont, so dots and slashes are refused and it can name
// nothing but a file directly inside a searched folder.
bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  // std::isalnum is undefined for negative values, which a plain char can hold for UTF-8 bytes;
  // hence the cast.
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

// Open fonts by (file, pixel size). Labels ask for a few sizes each; the
// game has a few dozen labels, so the cache stays small.
TTF_Font* OpenFont(std::string_view name, int pixelSize) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> cache;
  static std::set<std::string> warned;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("UI: text is unavailable: ") + TTF_GetError());
    return nullptr;
  }
  // Clamped before the key is made, so sizes 0 and 1 share one cache entry.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(std::string(name), pixelSize);
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  if (warned.count(key.first))  // already known to be missing
    return name != kFallbackFont ? OpenFont(kFallbackFont, pixelSize) : nullptr;
  auto file = TextRender::FindFont(name);
  if (!file) {
    // insert reports whether the name is new, so a missing font is logged once and not on each
    // frame that asks for it.
    if (warned.insert(std::string(name)).second) Log::Warning("UI: no font named '" + std::string(name) + "'");
    // The game's own font may be missing on a machine set up by hand: the
    // system's DejaVu keeps every label readable.
    if (name != kFallbackFont) return OpenFont(kFallbackFont, pixelSize);
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(file->c_str(), pixelSize);
  if (!f) {
    if (warned.insert(std::string(name)).second)
      Log::Warning("UI: cannot open font '" + file->string() + "': " + TTF_GetError());
    return nullptr;
  }
  cache.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
  return f;
}

int LineWidth(TTF_Font* font, const std::string& line) {
  if (line.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

int LineHeight(TTF_Font* font, const TextStyle& style) { return TTF_FontLineSkip(font) + style.extraLineSpacing; }

// Splits at line breaks first, then fills each line with as many words as fit in maxWidth pixels;
// 0 or less keeps each paragraph whole. If "one two" fits and "one two three" does not, the result
// is "one two" and "three". An empty paragraph gives an empty line, which keeps blank lines in the
// text.
std::vector<std::string> WrapWith(TTF_Font* font, std::string_view text, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (maxWidth <= 0) {
      lines.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      bool any = false;
      // Equality is allowed so that an empty paragraph, or the empty word after a trailing space,
      // still gets its pass.
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word that starts a line is taken however wide it is, so a single long word can stick
        // out past maxWidth but is never cut.
        if (!line.empty() && LineWidth(font, candidate) > maxWidth) {
          lines.push_back(line);
          line = std::string(word);
        } else {
          line = candidate;
        }
        any = true;
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      if (any) lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

// The game's own Fonts folder wins over the system's, and the fixed folders are tried before the
// slower recursive search. The error_code overloads make a missing folder count as no match
// instead of throwing.
std::optional<std::filesystem::path> TextRender::FindFont(std::string_view name) {
  if (!ValidName(name)) return std::nullopt;
  std::string file = std::string(name) + ".ttf";
  std::error_code ec;
  auto own = Resources::ResourcesRoot() / "Fonts" / file;
  if (std::filesystem::is_regular_file(own, ec)) return own;
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts"}) {
    auto p = std::filesystem::path(dir) / file;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  // Any font folder below the system's fonts, or a Flatpak's own (/app/share/fonts).
  for (const char* top : {"/usr/share/fonts", "/app/share/fonts"}) {
    ec.clear();
    for (auto it = std::filesystem::recursive_directory_iterator(top, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename() == file) return it->path();
  }
  return std::nullopt;
}

std::vector<std::string> TextRender::Wrap(std::string_view text, const TextStyle& style) {
  TTF_Font* font = OpenFont(style.font, style.pixelSize);
  // Without a font nothing can be measured, so the text comes back as one entry, line breaks
  // included.
  if (!font) return {std::string(text)};
  return WrapWith(font, text, style.maxWidth);
}

Vec2 TextRender::Measure(std::string_view text, const TextStyle& style) {
  TTF_Font* font = OpenFont(style.font, style.pixelSize);
  if (!font || text.empty()) return {0, 0};
  auto lines = WrapWith(font, text, style.maxWidth);
  int w = 0;
  for (auto& l : lines) w = std::max(w, LineWidth(font, l));
  int lineH = LineHeight(font, style);
  // The last line adds the font's height, not a full line step: height 28, step 30 and three lines
  // give 28 + 60 = 88.
  int h = TTF_FontHeight(font) + lineH * (static_cast<int>(lines.size()) - 1);
  return {static_cast<float>(w), static_cast<float>(h)};
}

TextImage TextRender::Render(std::string_view text, const TextStyle& style) {
  TextImage img;
  TTF_Font* font = OpenFont(style.font, style.pixelSize);
  if (!font || text.empty()) return img;
  auto lines = WrapWith(font, text, style.maxWidth);
  // Wraps the text a second time with the same font and width, so the size fits the lines above.
  // Text made of line breaks alone measures 0 wide and yields an empty image.
  Vec2 size = Measure(text, style);
  img.width = static_cast<int>(size.x);
  img.height = static_cast<int>(size.y);
  if (img.width <= 0 || img.height <= 0) return {};
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  // White pixels everywhere; the glyphs' coverage goes into alpha.
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  int lineH = LineHeight(font, style);
  for (size_t li = 0; li < lines.size(); ++li) {
    // An empty line draws nothing, but its index still counts towards y0, which leaves the gap.
    if (lines[li].empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[li].c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    // RGBA32 fixes the byte order in memory as r, g, b, a on any machine, so the alpha read below
    // is at offset 3 of each pixel.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) continue;
    int x0 = 0;
    // A 60 pixel line in a 100 pixel image starts at 20 when centred and at 40 when aligned right;
    // left alignment keeps 0.
    if (style.alignment == TextAlignment::Center) x0 = (img.width - c->w) / 2;
    if (style.alignment == TextAlignment::Right) x0 = img.width - c->w;
    int y0 = static_cast<int>(li) * lineH;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
      int ty = y0 + y;
      if (ty < 0 || ty >= img.height) continue;
      // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes; the target
      // image has no padding.
      const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + static_cast<ptrdiff_t>(y) * c->pitch;
      for (int x = 0; x < c->w; ++x) {
        int tx = x0 + x;
        if (tx < 0 || tx >= img.width) continue;
        uint8_t& a = img.rgba[(static_cast<size_t>(ty) * img.width + tx) * 4 + 3];
        // The larger alpha wins, so where the boxes of neighbouring lines overlap, the empty part
        // of one does not erase the glyphs of the other.
        a = std::max(a, row[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
  }
  return img;
}

}  // namespace bq
