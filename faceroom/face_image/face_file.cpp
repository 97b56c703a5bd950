#include "faceroom/face_image/face_file.h"

#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"

std::filesystem::path FaceFile::Path() { return bq::Paths::DataFile("FaceRoom.png"); }

std::string FaceFile::Url() { return "file://" + Path().string(); }

std::string FaceFile::Save(std::span<const uint8_t> pngBytes) {
  const std::filesystem::path file = Path();
  std::string why;
  if (pngBytes.empty())
    why = "no image to save";
  else if (file.empty())
    why = "there is no data folder (" + bq::Paths::DataDirProblem() + ")";
  else
    why = bq::WriteFileAtomically(file,
                                  std::string_view(reinterpret_cast<const char*>(pngBytes.data()), pngBytes.size()));
  if (!why.empty()) bq::Log::Error("FACEROOM 2D: Could not save the face to " + (file.empty() ? std::string("FaceRoom.png") : file.string()) + ": " + why);
  return why;
}

std::optional<FaceImage> FaceFile::Load(std::string* error) { return FaceImage::LoadPng(Path(), error); }
