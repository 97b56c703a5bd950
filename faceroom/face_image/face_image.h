#pragma once
// A plain RGBA picture held in memory, as the face room's image processing
// sees it: the frozen camera frame, the 1280 x 960 face, the alpha mask.
//
// Pixel (x, y) counts columns from the left and rows from the bottom;
// pixels[y * width + x] holds it, so pixels[0..width) is the bottom row. A
// camera picture copied in as it comes (bq::CameraImage::pixels()) puts the
// camera's first scan line at y = 0: the face is stored upside down, and its
// displays mirror it vertically. PNG files store the top row (y = height - 1)
// first; FromPng and EncodePng keep to that, so a face survives a round trip
// through a file unchanged.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/capture/png_codec.h"
#include "platform/capture/rgba32.h"

struct FaceImage {
  int width = 0, height = 0;
  std::vector<bq::Rgba32> pixels;  ///< width * height, bottom row first

  FaceImage() = default;
  /// A width x height image filled with `fill`.
  FaceImage(int w, int h, bq::Rgba32 fill = {0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at (x, y); coordinates outside the image are clamped to its edge.
  bq::Rgba32 GetPixel(int x, int y) const;
  /// Sets the pixel at (x, y); coordinates outside the image are ignored.
  void SetPixel(int x, int y, bq::Rgba32 p);

  /// Decodes PNG bytes (file's first row becomes y = height - 1); nullopt and
  /// the reason in `error` when they do not decode.
  static std::optional<FaceImage> FromPng(std::span<const uint8_t> bytes, std::string* error = nullptr);
  static std::optional<FaceImage> LoadPng(const std::filesystem::path& file, std::string* error = nullptr);
  /// The PNG bytes of this image (top row first), 8 bits per channel with alpha.
  std::vector<uint8_t> EncodePng(bq::PngOptions options = {}) const;

  /// Lets bq::Resources load ".png" resources as FaceImage, for example the
  /// face mask: bq::Resources::Load<FaceImage>("FaceRoom/FaceMask").
  static void RegisterResourceLoader();
  /// Starts decoding the picture of a ".png" resource on a worker thread, so
  /// that loading it later (bq::Resources::Load<FaceImage>) waits only for
  /// what is left of the decoding; the face mask, 1280 x 960, takes a frame
  /// or more to decode. Nothing when the resource does not exist.
  static void DecodeAhead(std::string_view resourcePath);
};

/// The text form of a pixel in the probe log line: "RGBA(r, g, b, a)" with
/// each channel as a fraction of 255 to three decimals, e.g.
/// "RGBA(1.000, 0.502, 0.000, 1.000)".
std::string PixelText(bq::Rgba32 p);
