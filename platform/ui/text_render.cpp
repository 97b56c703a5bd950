#include "platform/ui/text_render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/engine/background_task.h"
#include "platform/engine/file_read.h"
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

// The font file for a name: the game's own fonts first, then the system's.
std::optional<std::filesystem::path> FindFontIn(const std::filesystem::path& resources, std::string_view name) {
  if (!ValidName(name)) return std::nullopt;
  std::string file = std::string(name) + ".ttf";
  std::error_code ec;
  auto own = resources / "Fonts" / file;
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

// A font's file, looked for and read once per name: every size opens from
// the bytes in memory. A font not among the game's own is looked for through
// the system's font folders, which on a desktop can hold thousands of files.
struct FontFile {
  std::optional<std::filesystem::path> path;
  std::string bytes;  // empty when the file could not be read
};
using FontFileRef = std::shared_ptr<const FontFile>;

FontFileRef ReadFontFile(const std::filesystem::path& resources, const std::string& name) {
  auto f = std::make_shared<FontFile>();
  f->path = FindFontIn(resources, name);
  if (f->path && !ReadWholeFile(*f->path, f->bytes, size_t{64} << 20).ok()) f->bytes.clear();
  return f;
}

// By Resources folder and name; filled on the main thread, read ahead on a worker.
std::map<std::pair<std::string, std::string>, std::shared_future<FontFileRef>>& FontFiles() {
  static std::map<std::pair<std::string, std::string>, std::shared_future<FontFileRef>> files;
  return files;
}

std::shared_future<FontFileRef> FontFileFor(std::string_view name, bool ahead) {
  std::filesystem::path resources = Resources::ResourcesRoot();
  auto key = std::make_pair(resources.string(), std::string(name));
  auto& files = FontFiles();
  if (auto it = files.find(key); it != files.end()) return it->second;
  auto read = [resources, n = key.second] { return ReadFontFile(resources, n); };
  std::shared_future<FontFileRef> f;
  if (ahead) {
    f = RunInBackground(read).share();
  } else {
    std::promise<FontFileRef> now;
    now.set_value(read());
    f = now.get_future().share();
  }
  files.emplace(std::move(key), f);
  return f;
}

struct OpenedFont {
  FontFileRef file;  // the bytes the font reads from, kept as long as it is open
  std::unique_ptr<TTF_Font, FontCloser> font;
};

// Open fonts by (file, pixel size). Labels ask for a few sizes each; the
// game has a few dozen labels, so the cache stays small.
TTF_Font* OpenFont(std::string_view name, int pixelSize) {
  static std::map<std::pair<std::string, int>, OpenedFont> cache;
  static std::set<std::string> warned;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("UI: text is unavailable: ") + TTF_GetError());
    return nullptr;
  }
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(std::string(name), pixelSize);
  if (auto it = cache.find(key); it != cache.end()) return it->second.font.get();
  if (warned.count(key.first))  // already known to be missing
    return name != kFallbackFont ? OpenFont(kFallbackFont, pixelSize) : nullptr;
  FontFileRef file = ValidName(name) ? FontFileFor(name, false).get() : nullptr;
  if (!file || !file->path) {
    if (warned.insert(std::string(name)).second) Log::Warning("UI: no font named '" + std::string(name) + "'");
    // The game's own font may be missing on a machine set up by hand: the
    // system's DejaVu keeps every label readable.
    if (name != kFallbackFont) return OpenFont(kFallbackFont, pixelSize);
    return nullptr;
  }
  SDL_RWops* bytes = file->bytes.empty() ? nullptr : SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
  TTF_Font* f = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
  if (!f) {
    if (warned.insert(std::string(name)).second)
      Log::Warning("UI: cannot open font '" + file->path->string() + "': " + (bytes ? TTF_GetError() : "unreadable"));
    return nullptr;
  }
  cache.emplace(key, OpenedFont{file, std::unique_ptr<TTF_Font, FontCloser>(f)});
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

std::optional<std::filesystem::path> TextRender::FindFont(std::string_view name) {
  return FindFontIn(Resources::ResourcesRoot(), name);
}

void TextRender::ReadFontAhead(std::string_view name) {
  if (ValidName(name)) FontFileFor(name, true);
}

std::vector<std::string> TextRender::Wrap(std::string_view text, const TextStyle& style) {
  TTF_Font* font = OpenFont(style.font, style.pixelSize);
  // Without a font nothing can be measured, so the text comes back as one entry, line breaks
  // included.
  if (!font) return {std::string(text)};
  return WrapWith(font, text, style.maxWidth);
}

namespace {

// The size of laid-out lines in pixels.
Vec2 SizeOf(TTF_Font* font, const std::vector<std::string>& lines, const TextStyle& style) {
  int w = 0;
  for (auto& l : lines) w = std::max(w, LineWidth(font, l));
  int h = TTF_FontHeight(font) + LineHeight(font, style) * (static_cast<int>(lines.size()) - 1);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

Vec2 TextRender::Measure(std::string_view text, const TextStyle& style) {
  TTF_Font* font = OpenFont(style.font, style.pixelSize);
  if (!font || text.empty()) return {0, 0};
  // The same texts come back at the same sizes (every level builds the same
  // interface again), and a long one takes a millisecond to lay out.
  using Key = std::tuple<std::string, TTF_Font*, int, int>;
  static std::map<Key, Vec2> measured;
  Key key{std::string(text), font, style.maxWidth, style.extraLineSpacing};
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  if (measured.size() >= 2048) measured.clear();
  Vec2 size = SizeOf(font, WrapWith(font, text, style.maxWidth), style);
  measured.emplace(std::move(key), size);
  return size;
}

TextImage TextRender::Render(std::string_view text, const TextStyle& style) {
  TextImage img;
  TTF_Font* font = OpenFont(style.font, style.pixelSize);
  if (!font || text.empty()) return img;
  auto lines = WrapWith(font, text, style.maxWidth);
  Vec2 size = SizeOf(font, lines, style);
  img.width = static_cast<int>(size.x);
  img.height = static_cast<int>(size.y);
  if (img.width <= 0 || img.height <= 0) return {};
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  // White pixels everywhere; the glyphs' coverage goes into alpha.
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  int lineH = LineHeight(font, style);
  for (size_t li = 0; li < lines.size(); ++li) {
    if (lines[li].empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[li].c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) continue;
    int x0 = 0;
    if (style.alignment == TextAlignment::Center) x0 = (img.width - c->w) / 2;
    if (style.alignment == TextAlignment::Right) x0 = img.width - c->w;
    int y0 = static_cast<int>(li) * lineH;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
      int ty = y0 + y;
      if (ty < 0 || ty >= img.height) continue;
      const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + static_cast<ptrdiff_t>(y) * c->pitch;
      for (int x = 0; x < c->w; ++x) {
        int tx = x0 + x;
        if (tx < 0 || tx >= img.width) continue;
        uint8_t& a = img.rgba[(static_cast<size_t>(ty) * img.width + tx) * 4 + 3];
        a = std::max(a, row[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
  }
  return img;
}

}  // namespace bq
