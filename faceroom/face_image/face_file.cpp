#include "faceroom/face_image/face_file.h"

#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"

std::filesystem::path FaceFile::Path() { return bq::Paths::DataDir() / "FaceRoom.png"; }

std::string FaceFile::Url() { return "file://" + Path().string(); }

std::string FaceFile::Save(std::span<const uint8_t> pngBytes) {
  const std::filesystem::path file = Path();
  std::string why = pngBytes.empty()
                        ? std::string("no image to save")
                        : bq::WriteFileAtomically(
                              file, std::string_view(reinterpret_cast<const char*>(pngBytes.data()), pngBytes.size()));
  if (!why.empty()) bq::Log::Error("FACEROOM 2D: Could not save the face to " + file.string() + ": " + why);
  return why;
}

std::optional<FaceImage> FaceFile::Load(std::string* error) { return FaceImage::LoadPng(Path(), error); }
