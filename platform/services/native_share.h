#pragma once
// Sharing on a desktop: the picture and the message are written to the data
// folder under fixed names ("share.png", "share.txt"), replacing the previous
// share, and the picture is opened with the desktop's opener so the player
// can pass it on.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace bq {

class NativeShare {
 public:
  static constexpr const char* kImageFile = "share.png";
  static constexpr const char* kTextFile = "share.txt";

  /// Shares PNG bytes with a message. False (logged) when the bytes are not
  /// a PNG or the files cannot be written.
  static bool Share(const std::vector<uint8_t>& png, std::string_view text);
  /// Shares a PNG file with a message (the file is copied).
  static bool ShareFile(const std::filesystem::path& png, std::string_view text);

  static std::filesystem::path ImagePath();
  static std::filesystem::path TextPath();
};

}  // namespace bq
