#pragma once
// Text through SDL2_ttf: fonts found by name, word wrapping, and white
// RGBA images of laid-out text (labels tint them with their colour).
//
// A font name is a file name without extension, looked up in
// assets/Resources/Fonts and then in the system's font folders
// (/usr/share/fonts); names may hold only letters, digits, '-' and '_'.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace bq {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  std::string font = "Quicksand-Bold";
  int pixelSize = 40;       ///< font size in output pixels
  int maxWidth = 0;         ///< wrap width in output pixels; 0 never wraps
  int extraLineSpacing = 0;  ///< pixels added between lines
  TextAlignment alignment = TextAlignment::Center;
};

struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  ///< top row first, white with coverage in alpha
};

class TextRender {
 public:
  /// The font file for a name, if one exists.
  static std::optional<std::filesystem::path> FindFont(std::string_view name);
  /// Looks for a font's file and reads it on a worker thread, so the first
  /// text drawn in it does not wait for that (fonts are looked for and read
  /// once per name either way).
  static void ReadFontAhead(std::string_view name);
  /// The text split into lines: at new lines, and between words where a
  /// line would pass `maxWidth`. A word wider than the line stands alone.
  static std::vector<std::string> Wrap(std::string_view text, const TextStyle& style);
  /// The size of the laid-out text in pixels; (0, 0) when the font is missing.
  static Vec2 Measure(std::string_view text, const TextStyle& style);
  /// The laid-out text as an image; empty when there is nothing to draw.
  static TextImage Render(std::string_view text, const TextStyle& style);
};

}  // namespace bq
