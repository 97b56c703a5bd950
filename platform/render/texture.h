#pragma once
// An image that can be drawn: 8-bit RGBA pixels kept in memory and uploaded
// to the renderer when first drawn (and again after Apply()).
//
// Textures made from SVG files keep the vector source: the renderer asks for
// the size the texture is shown at and gets a rasterization at that size,
// rounded up to a step of a power of 1.25 and cached per step, so art stays
// crisp at any window size. Nothing is rasterized before it is drawn or its
// pixels are read. width()/height() are the file's width and height
// attributes (its size at 100 pixels per world unit); the pixels read back
// are a rasterization at that size.
//
// With background rasterization on (a window: see SetBackgroundRasterization),
// a texture already drawn at one step keeps drawing from its nearest cached
// raster while the new step is made on a worker thread, so a zoom never
// stalls a frame; off (headless runs, tests), every frame gets the exact step.
//
// Pixel coordinates: GetPixel/SetPixel count x from the left and y from the
// bottom row (like screen positions); rgba() is the raw buffer, top row first
// (like image files and PNG helpers).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/surface_memory.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace bq {

class Texture {
 public:
  /// What drawing can make of a raster's pixels: every pixel opaque, or every
  /// pixel the same colour (drawn as a plain fill where that is quicker).
  struct RasterLook {
    bool opaque = false;
    bool uniform = false;
    Color color;  ///< of every pixel, when uniform
  };
  /// The look of `pixels` RGBA pixels.
  static RasterLook LookOf(const uint8_t* rgba, size_t pixels);

  /// An image of the given size, every pixel `fill`.
  Texture(int width, int height, Color fill = Color::Clear());
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// From RGBA bytes (w * h * 4, top row first).
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  /// From a PNG or SVG file; nullptr (logged) when it cannot be read.
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file);
  static std::shared_ptr<Texture> FromPngFile(const std::filesystem::path& file);
  static std::shared_ptr<Texture> FromSvgFile(const std::filesystem::path& file);
  /// From SVG text; `name` is shown in error messages.
  static std::shared_ptr<Texture> FromSvgText(std::string svg, const std::string& name);

  int width() const { return width_; }
  int height() const { return height_; }
  bool isVector() const { return svg_ != nullptr; }
  std::string name;

  // Pixel access (see the note above on row order).
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  /// Bilinear sample at normalized (u, v): (0, 0) is the lower-left corner.
  Color GetPixelBilinear(float u, float v) const;
  const std::vector<uint8_t>& rgba() const;
  /// Replaces every pixel (w * h * 4 bytes, top row first); the size stays.
  void SetRgba(std::vector<uint8_t> rgba);
  /// Uploads pixels changed by SetPixel/SetRgba before the next draw.
  void Apply() { ++revision_; }

  /// Smooth (linear) or blocky (nearest) scaling when drawn; smooth by default.
  bool smooth = true;

  /// The renderer's copy for drawing at `shownWidth` x `shownHeight` pixels
  /// (raster textures ignore the size). Used by DrawContext.
  SDL_Texture* ForRenderer(SDL_Renderer* renderer, int rendererSerial, float shownWidth, float shownHeight);
  /// The look of a renderer copy this texture gave out (nothing known for any other).
  RasterLook LookOf(const SDL_Texture* uploaded) const;
  /// For art drawn upright by SDL's software renderer, which copies a raster
  /// shown one texel to a pixel several times faster than it scales one: the
  /// part [left, left + cols) x [top, top + rows) (top row first) of this
  /// vector texture rasterized at `fullWidth` x `fullHeight`, null until it
  /// is made (and for art of one colour, drawn as a fill). It is asked of the
  /// workers only while rasters are made in the background: when the same
  /// part was asked in the frame before (art holding still, not under a zoom
  /// or a scroll), and by the first frame in a window, which waits for it
  /// (`*coming` is then set): smaller than the whole picture, it is made
  /// sooner, and copied, not scaled.
  SDL_Texture* PartRaster(SDL_Renderer* renderer, int rendererSerial, int fullWidth, int fullHeight, int left, int top,
                          int cols, int rows, bool* coming = nullptr);
  /// The rasterization step chosen for a shown scale (1 = the file's size).
  static int ScaleStep(float scale);
  static float StepScale(int step);
  /// Whether a vector texture shown at a new size keeps drawing its nearest
  /// cached raster while the new one is made on a worker thread (windowed
  /// runs) or is rasterized before the frame is drawn (the default).
  static void SetBackgroundRasterization(bool on);
  static bool BackgroundRasterization();
  /// Art drawn off the screen at this size: a window makes its raster in the
  /// background (after the art on screen), ready for when it comes into view.
  void Prefetch(SDL_Renderer* renderer, int rendererSerial, float shownWidth, float shownHeight);
  /// While on, a vector texture drawn at a size it has no raster for asks
  /// the workers for it and draws nothing; MissingRastersGathered() counts
  /// those. A frame drawn once so, then again once the workers are done, gets
  /// all its art rasterized at once on several threads.
  static void GatherMissingRasters(bool on);
  static int MissingRastersGathered();
  /// Waits until every raster being made in the background is done (tests, benchmarks).
  static void WaitForBackgroundRasters();
  /// Waits for the rasters of art drawn on screen (not those asked by Prefetch).
  static void WaitForOnScreenRasters();
  /// Notes that a new frame is being drawn (PartRaster tells frames apart).
  static void BeginFrame();
  /// Rasterizations made so far by all textures (benchmarks, tests).
  static int64_t RasterCount();
  /// Width and height of each raster held for drawing, smallest first (tests).
  std::vector<std::pair<int, int>> cachedRasterSizes() const;

  struct RasterJob;  // a raster being made on the worker thread (texture.cpp)

 private:
  Texture() = default;
  struct Uploaded;
  void DropUploads();
  void EnsurePixels() const;
  void ToRaster();
  int StepFor(float shownWidth, float shownHeight) const;
  bool OneColourArt(float shownWidth, float shownHeight) const;
  SDL_Texture* Upload(SDL_Renderer* renderer, int serial, int step, int w, int h, const std::vector<uint8_t>& pixels,
                      uint32_t format, RasterLook look, SurfaceBlock surface = {});
  SDL_Texture* UploadTo(std::unique_ptr<Uploaded>& slot, SDL_Renderer* renderer, int serial, int w, int h,
                        const std::vector<uint8_t>& pixels, uint32_t format, RasterLook look,
                        SurfaceBlock surface = {});
  SDL_Texture* NearestUpload(int serial, int step) const;
  SDL_Texture* CachedOrFinished(SDL_Renderer* renderer, int serial, int step, bool canWait);
  void RequestRaster(SDL_Renderer* renderer, int step, bool onScreen);
  void SizeAt(int step, int& w, int& h) const;
  void TrimUploads(int keepStep);

  int width_ = 0, height_ = 0;
  mutable std::vector<uint8_t> pixels_;  // a vector texture's only once read
  std::shared_ptr<const std::string> svg_;  // vector source, null for raster textures
  uint64_t revision_ = 1;
  std::map<int, std::unique_ptr<Uploaded>> uploads_;  // by rasterization step
  std::shared_ptr<RasterJob> pending_;  // a raster being made in the background
  std::unique_ptr<Uploaded> part_;  // the part last shown still (PartRaster)
  std::shared_ptr<RasterJob> partPending_;
  std::array<int, 6> partAsked_{};     // full size, left, top, columns, rows
  std::array<int, 6> partMade_{};
  int64_t partAskedFrame_ = -2;
  mutable int oneColour_ = -1;  // small vector art of one colour (1), not (0), not known yet (-1)
};

}  // namespace bq
