/*
 * Keeps one face picture on disk as PNG bytes. Save either queues the write or does it at once,
 * depending on the preferences' background mode. Load and Forget wait for a queued write first, so
 * they act on the newest face. Load also checks the size in the PNG header before it pays for
 * decoding.
 */
#include "faceroom/face_image/face_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"

std::filesystem::path FaceFile::Path() { return bq::Paths::DataFile("FaceRoom.png"); }

std::string FaceFile::Url() { return "file://" + Path().string(); }

std::string FaceFile::Save(std::span<const uint8_t> pngBytes) {
  const std::filesystem::path file = Path();
  std::string why;
  // Empty bytes and a missing folder are caught before the background branch, so the caller hears
  // of both at once in either mode.
  if (pngBytes.empty())
    why = "no image to save";
  else if (file.empty())
    why = "there is no data folder (" + bq::Paths::DataDirProblem() + ")";
  else if (bq::Preferences::WritesInBackground()) {
    // Off the frame the player confirmed in (syncing the file can take long
    // on a busy disk); readers of the face wait for it (WaitForSave).
    bq::WriteFileInBackground(file, std::string(reinterpret_cast<const char*>(pngBytes.data()), pngBytes.size()),
                              "FACEROOM 2D: Could not save the face to " + file.string() + ": ");
    // The bytes were copied into a string above, so the caller's span need not outlive this call.
    return "";
  } else
    why = bq::WriteFileAtomically(file,
                                  std::string_view(reinterpret_cast<const char*>(pngBytes.data()), pngBytes.size()));
  // Reached by the early refusals and by the immediate write; without a path the message falls
  // back to the bare file name.
  if (!why.empty()) bq::Log::Error("FACEROOM 2D: Could not save the face to " + (file.empty() ? std::string("FaceRoom.png") : file.string()) + ": " + why);
  return why;
}

void FaceFile::WaitForSave() {
  if (std::filesystem::path file = Path(); !file.empty()) bq::WaitForBackgroundWrite(file);
}

std::optional<FaceImage> FaceFile::Load(std::string* error) {
  WaitForSave();
  int width = 0, height = 0;
  if (!ReadPngSize(Path(), width, height, error)) return std::nullopt;
  if (width != kWidth || height != kHeight) {
    if (error) *error = "the face is " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return std::nullopt;
  }
  return FaceImage::LoadPng(Path(), error);
}

std::string FaceFile::Forget() {
  WaitForSave();  // a save still being written would bring the face back
  std::error_code ec;
  // The error_code form does not throw, and a file that was already absent is no error, so
  // forgetting twice still returns "".
  std::filesystem::remove(Path(), ec);
  if (!ec) return "";
  bq::Log::Error("FACEROOM 2D: Could not delete " + Path().string() + ": " + ec.message());
  return ec.message();
}

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string* error) {
  // The signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
  static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": " + std::strerror(errno);
    return false;
  }
  // 24 bytes reach just past the height: 8 signature, 4 length, 4 type, 4 width, 4 height.
  std::array<uint8_t, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // PNG numbers are big-endian: width bytes 00 00 05 00 give 5 << 8 = 1280. Each shifted byte is
  // widened to uint32_t first, so a high top byte cannot run into an int's sign bit.
  auto be32 = [&head](size_t at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  // The byte count is checked first, since a shorter file leaves the rest of head zero.
  if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
    if (error) *error = file.string() + ": not a PNG file";
    return false;
  }
  const uint32_t w = be32(16), h = be32(20);
  // The upper bound is the largest int, so the casts below keep the value.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
    if (error) *error = file.string() + ": a PNG header with an impossible size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
