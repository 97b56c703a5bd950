/*
 * Saves a picture and its message in the data folder, then opens the picture through
 * Application::OpenURL. ShareFile loads a file into memory and passes it to Share, which checks
 * everything it can before touching the disk.
 */
#include "platform/services/native_share.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/services/application.h"

namespace bq {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Writes next to the target and renames over it, so a reader never sees half a file.
bool WriteReplacing(const std::filesystem::path& file, const char* data, size_t size) {
  std::filesystem::path tmp = file;
  // Appended, not substituted: share.png becomes share.png.tmp, in the same folder, so the rename
  // stays within one file system.
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data, static_cast<std::streamsize>(size));
    // Flushing brings out buffered write errors before the old file is replaced; the closing brace
    // then closes the stream ahead of the rename.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

}  // namespace

std::filesystem::path NativeShare::ImagePath() { return Paths::DataFile(kImageFile); }
std::filesystem::path NativeShare::TextPath() { return Paths::DataFile(kTextFile); }

bool NativeShare::Share(const std::vector<uint8_t>& png, std::string_view text) {
  // The size test comes first so memcmp cannot read past a short buffer. Only the signature is
  // checked; the picture is not decoded.
  if (png.size() < sizeof kPngSignature || std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0) {
    Log::Warning("NATIVE SHARE: the picture is not a PNG; nothing shared");
    return false;
  }
  if (Paths::DataDir().empty()) {
    Log::Warning("NATIVE SHARE: no data folder; nothing shared");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(Paths::DataDir(), ec);
  // The picture goes first; if that write reports failure, the message is not attempted.
  if (!WriteReplacing(ImagePath(), reinterpret_cast<const char*>(png.data()), png.size()) ||
      !WriteReplacing(TextPath(), text.data(), text.size())) {
    Log::Warning("NATIVE SHARE: cannot write the share files in " + Paths::DataDir().string());
    return false;
  }
  Log::Info("NATIVE SHARE: picture and message saved in " + Paths::DataDir().string());
  // The result is ignored: once both files are saved the share counts as done, even if no opener
  // starts.
  Application::OpenURL(ImagePath().string());
  return true;
}

bool NativeShare::ShareFile(const std::filesystem::path& png, std::string_view text) {
  std::ifstream in(png, std::ios::binary);
  if (!in) {
    Log::Warning("NATIVE SHARE: cannot read " + png.string());
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Share(bytes, text);
}

}  // namespace bq
