#pragma once
// The saved face: "FaceRoom.png" in the player's data folder, the PNG bytes
// of the last saved capture (1280 x 960, 8 bits per channel with alpha).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "faceroom/face_image/face_image.h"

class FaceFile {
 public:
  /// The size of every saved face.
  static constexpr int kWidth = 1280, kHeight = 960;

  /// "FaceRoom.png" in the data folder; empty when there is none (nothing is saved).
  static std::filesystem::path Path();
  /// "file://" followed by Path(), the form the face is fetched by.
  static std::string Url();

  /// Writes `pngBytes` as the face file, whole and safely: a crash or a full
  /// disk leaves the old file or the new one, never a broken one. Returns ""
  /// on success, else the reason, which is also logged as the error
  /// "FACEROOM 2D: Could not save the face to <path>: <reason>".
  /// While the game writes saves in the background (bq::Preferences::
  /// WriteInBackground) the file is written on the save writer: "" then means
  /// handed over, and a failure is logged later with the same words.
  static std::string Save(std::span<const uint8_t> pngBytes);
  /// Waits until a face handed to the save writer is in its file.
  static void WaitForSave();

  /// Reads and decodes the face file; nullopt with the reason in `error`
  /// when it is missing, is not 1280 x 960 or does not decode.
  static std::optional<FaceImage> Load(std::string* error = nullptr);

  /// Deletes the face file (the player's "Forget my face"); "" when it is
  /// gone afterwards, else the reason, also logged.
  static std::string Forget();
};

/// The picture size a PNG file declares in its header, read without decoding
/// anything; false with the reason in `error` when the file cannot be read or
/// is not a PNG file.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height, std::string* error = nullptr);
