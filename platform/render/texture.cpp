#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "platform/engine/background_task.h"
#include "platform/engine/log.h"
#include "platform/render/png_io.h"
#include "platform/render/surface_memory.h"
#include "platform/render/svg_header.h"
#include "platform/render/window.h"

namespace bq {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr size_t kMaxCachedSteps = 3;
constexpr int kPreviewSteps = 6;  // 1.25^-6: about a quarter of the size
const float kStepBase = 1.25f;

// Clamps first, since a value outside 0 to 1 would not fit the byte; 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.f)); }

// The size the <svg> element declares in whole pixels: its width and height
// attributes, else its viewBox. False when it declares none that rounds to a
// pixel or more; `tooLarge` when either side is beyond the largest texture.
bool SvgSize(const std::string& svg, int& w, int& h, bool& tooLarge) {
  double dw = 0, dh = 0;
  tooLarge = false;
  if (!ReadSvgSize(svg, dw, dh) && !ReadSvgViewBoxSize(svg, dw, dh)) return false;
  // Tested before rounding, so that a huge number never reaches the cast to int. Below, 64.4
  // becomes 64, and 0.4 becomes 0, which is refused.
  if (dw > kMaxTextureSide || dh > kMaxTextureSide) {
    tooLarge = true;
    return false;
  }
  w = static_cast<int>(std::lround(dw));
  h = static_cast<int>(std::lround(dh));
  return w > 0 && h > 0;
}

std::atomic<int64_t> rasterCount{0};
std::atomic<bool> backgroundRasters{false};
// Main thread only: a draw pass that gathers the rasters it misses (see GatherMissingRasters).
bool gathering = false;
int gathered = 0;
int64_t frameNumber = 0;  // main thread only: frames drawn (Texture::BeginFrame)

// Bytes of rasters uploaded in this frame (main thread). Each costs a copy
// into the renderer; several backgrounds at once would hold the frame up.
constexpr size_t kUploadBudgetBytes = 8u << 20;
size_t uploadedThisFrame = 0;

// Whether `bytes` of a raster made in the background are uploaded now. One
// that can wait (art off the screen, or drawn meanwhile from a raster at
// another size) waits for a frame with room, unless it is the frame's first.
bool UploadsNow(size_t bytes, bool canWait) {
  return !canWait || !backgroundRasters || uploadedThisFrame == 0 || uploadedThisFrame + bytes <= kUploadBudgetBytes;
}

// An SVG text already sized to pixelWidth x pixelHeight (SvgSizedTo)
// rasterized into that many RGBA pixels at `out` (already cleared).
bool RasterizeSizedSvg(std::string_view svg, int pixelWidth, int pixelHeight, uint8_t* out) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return false;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
  SDL_RWclose(rw);
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  const int copied = std::min(pixelHeight, s->h), cols = std::min(pixelWidth, s->w);
  SDL_LockSurface(s);
  for (int y = 0; y < copied; ++y)
    std::memcpy(out + static_cast<size_t>(y) * pixelWidth * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(cols) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

// How many bands a raster of this size is made in, each on its own thread:
// the rasterizer walks every row of the picture once per shape, so a large
// picture in a few bands is ready in a fraction of the time.
int BandsFor(int pixelWidth, int pixelHeight) {
  constexpr int64_t kPixelsPerBand = 1 << 18, kMinRowsPerBand = 64;
  const int64_t pixels = static_cast<int64_t>(pixelWidth) * pixelHeight;
  if (pixels < 2 * kPixelsPerBand || !CanStartThreads()) return 1;
  const int64_t threads = std::clamp<int64_t>(UsableCores() / 2, 1, 4);
  return static_cast<int>(
      std::clamp<int64_t>(std::min(pixels / kPixelsPerBand, pixelHeight / kMinRowsPerBand), 1, threads));
}

// Rows of a raster `pixelWidth` wide rasterized in bands, each on a thread of
// its own: `bandText(top, rows)` is the SVG text of rows [top, top + rows)
// sized to them (empty when it cannot be had). False, the pixels cleared,
// when a band cannot be made.
bool RasterizeInBands(int pixelWidth, int pixelHeight, int bands, const std::function<std::string(int, int)>& bandText,
                      uint8_t* out) {
  std::vector<std::string> parts;
  for (int i = 0; i < bands; ++i) {
    const int top = pixelHeight * i / bands, rows = pixelHeight * (i + 1) / bands - top;
    parts.push_back(bandText(top, rows));
    if (parts.back().empty()) return false;
  }
  std::vector<std::thread> helpers;
  std::vector<char> ok(bands, 0);
  auto band = [&](int i) {
    const int top = pixelHeight * i / bands, rows = pixelHeight * (i + 1) / bands - top;
    ok[i] = RasterizeSizedSvg(parts[i], pixelWidth, rows, out + static_cast<size_t>(top) * pixelWidth * 4);
  };
  for (int i = 1; i < bands; ++i) helpers.emplace_back(band, i);
  band(0);
  for (std::thread& t : helpers) t.join();
  if (std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; })) return true;
  std::fill(out, out + static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0);
  return false;
}

// An SVG text rasterized to 8-bit RGBA, top row first (safe on any thread).
// The picture is stretched to the raster's exact size: the rasterizer keeps
// its proportions, and the rounded raster size is a little off them, which
// left an empty column or row at one edge (a seam between ground tiles).
bool RasterizeSvg(const std::string& svg, int pixelWidth, int pixelHeight, std::vector<uint8_t>& out) {
  ++rasterCount;
  out.assign(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0);
  const int bands = BandsFor(pixelWidth, pixelHeight);
  if (bands > 1 && RasterizeInBands(
                       pixelWidth, pixelHeight, bands,
                       [&](int top, int rows) { return SvgBandSizedTo(svg, pixelWidth, pixelHeight, top, rows); },
                       out.data()))
    return true;
  return RasterizeSizedSvg(SvgSizedTo(svg, pixelWidth, pixelHeight), pixelWidth, pixelHeight, out.data());
}

// Columns [left, left + cols) of rows [top, top + rows) of the SVG text
// rasterized at fullWidth x fullHeight, into cols x rows RGBA pixels.
bool RasterizeSvgPart(const std::string& svg, int fullWidth, int fullHeight, int left, int top, int cols, int rows,
                      std::vector<uint8_t>& out) {
  ++rasterCount;
  out.assign(static_cast<size_t>(cols) * rows * 4, 0);
  auto text = [&](int bandTop, int bandRows) {
    return SvgPartSizedTo(svg, fullWidth, fullHeight, left, top + bandTop, cols, bandRows);
  };
  const int bands = BandsFor(cols, rows);
  if (bands > 1 && RasterizeInBands(cols, rows, bands, text, out.data())) return true;
  const std::string whole = text(0, rows);
  return !whole.empty() && RasterizeSizedSvg(whole, cols, rows, out.data());
}

// Pixels in the renderer's preferred format, so drawing needs no conversion.
std::vector<uint8_t> Converted(int w, int h, const std::vector<uint8_t>& rgba, uint32_t format) {
  // The buffer keeps its size and both sides use rows of w * 4 bytes, so the format has to be one
  // with four bytes per pixel.
  std::vector<uint8_t> out(rgba.size());
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, format, out.data(), w * 4);
  return out;
}

// SDL's software renderer keeps a texture's pixels in memory either way; a
// streaming texture lets our own triangle blitter read them (draw_context.cpp).
int AccessFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

uint32_t PreferredFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) return info.texture_formats[0];
  return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// A rasterization asked of the worker thread; the texture polls it each draw.
struct Texture::RasterJob {
  std::shared_ptr<const std::string> svg;
  int step = 0, width = 0, height = 0;
  uint32_t format = 0;
  std::atomic<bool> cancelled{false};
  bool onScreen = true;       // made before the rasters of art drawn off the screen
  std::array<int, 6> part{};  // a part of the picture only (Texture::PartRaster), when columns are set
  std::atomic<int> state{0};  // 0 waiting, 1 made, 2 failed
  std::vector<uint8_t> pixels;  // in `format`, once made
  RasterLook look;
  bool forSoftware = false;  // SDL's software renderer: `surface` is made along with the pixels
  SurfaceBlock surface;
};

namespace {

// A few threads making rasters: art on screen first, in the order it was asked
// for, then art drawn off the screen. They are started by the first job and
// stopped (after their current jobs) at exit.
class RasterWorker {
 public:
  static RasterWorker& Get() {
    static RasterWorker w;
    return w;
  }
  ~RasterWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void Add(std::shared_ptr<Texture::RasterJob> job) {
    if (!CanStartThreads()) {  // the browser: the job is made here and now
      Make(*job);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      (job->onScreen ? queue_ : later_).push_back(std::move(job));
      if (threads_.empty()) {
        const int n = std::clamp(UsableCores() / 2, 1, 4);
        for (int i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
      }
    }
    wake_.notify_all();
  }
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && later_.empty() && busy_ == 0; });
  }
  void WaitOnScreen() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busyOnScreen_ == 0; });
  }

 private:
  static void Make(Texture::RasterJob& job) {
    std::vector<uint8_t> rgba;
    bool ok = false;
    if (job.cancelled) {
    } else if (job.part[4] > 0) {
      ok = RasterizeSvgPart(*job.svg, job.part[0], job.part[1], job.part[2], job.part[3], job.part[4], job.part[5], rgba);
    } else {
      ok = RasterizeSvg(*job.svg, job.width, job.height, rgba);
    }
    if (ok) {
      job.look = Texture::LookOf(rgba.data(), rgba.size() / 4);
      job.pixels = Converted(job.width, job.height, rgba, job.format);
      if (job.forSoftware) job.surface = SurfaceBlock::ForPixels(job.pixels.size());
    }
    job.state = ok ? 1 : 2;
  }
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty() || !later_.empty(); });
      if (stop_) return;
      auto& from = queue_.empty() ? later_ : queue_;
      auto job = std::move(from.front());
      from.pop_front();
      ++busy_;
      const bool onScreen = job->onScreen;
      busyOnScreen_ += onScreen;
      lock.unlock();
      Make(*job);
      lock.lock();
      --busy_;
      busyOnScreen_ -= onScreen;
      if (queue_.empty() && (busy_ == 0 || busyOnScreen_ == 0)) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::shared_ptr<Texture::RasterJob>> queue_, later_;  // on screen, off it
  std::vector<std::thread> threads_;
  int busy_ = 0, busyOnScreen_ = 0;
  bool stop_ = false;
};

}  // namespace

struct Texture::Uploaded {
  SDL_Texture* texture = nullptr;
  int serial = 0;
  uint64_t revision = 0;
  int width = 0, height = 0;
  RasterLook look;
  ~Uploaded() {
    // SDL frees a renderer's textures along with it, so destroying one afterwards would free it
    // twice.
    if (texture && IsRendererAlive(serial)) SDL_DestroyTexture(texture);
  }
};

void Texture::SetBackgroundRasterization(bool on) { backgroundRasters = on && CanStartThreads(); }
bool Texture::BackgroundRasterization() { return backgroundRasters; }
void Texture::GatherMissingRasters(bool on) {
  gathering = on;
  gathered = 0;
}
int Texture::MissingRastersGathered() { return gathered; }
void Texture::WaitForBackgroundRasters() { RasterWorker::Get().WaitIdle(); }
void Texture::WaitForOnScreenRasters() { RasterWorker::Get().WaitOnScreen(); }
int64_t Texture::RasterCount() { return rasterCount; }
void Texture::BeginFrame() {
  ++frameNumber;
  uploadedThisFrame = 0;
}

Texture::Texture(int width, int height, Color fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + static_cast<long>(i));
}

Texture::~Texture() {
  if (pending_) pending_->cancelled = true;
  if (partPending_) partPending_->cancelled = true;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("TEXTURE: pixel buffer does not match " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  auto t = std::shared_ptr<Texture>(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".svg") return FromSvgFile(file);
  return FromPngFile(file);
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::filesystem::path& file) {
  DecodedImage img = ReadPngFile(file);
  if (!img.ok()) {
    Log::Error("TEXTURE: " + img.error);
    return nullptr;
  }
  auto t = FromPixels(img.width, img.height, std::move(img.rgba));
  if (t) t->name = file.stem().string();
  return t;
}

std::shared_ptr<Texture> Texture::FromSvgFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("TEXTURE: cannot open " + file.string());
    return nullptr;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto t = FromSvgText(std::move(text), file.string());
  if (t) t->name = file.stem().string();
  return t;
}

std::shared_ptr<Texture> Texture::FromSvgText(std::string svg, const std::string& name) {
  // Only the opening tag is examined here. Drawing content that cannot be rasterized shows up
  // later, at the first draw or pixel read.
  if (FindSvgTag(svg).empty()) {
    Log::Error("TEXTURE: not an SVG image: " + name);
    return nullptr;
  }
  auto t = std::shared_ptr<Texture>(new Texture());
  t->name = name;
  int w = 0, h = 0;
  bool tooLarge = false;
  if (!SvgSize(svg, w, h, tooLarge)) {
    // The rasterizer's own guess from the shapes could be any size at all.
    Log::Error("TEXTURE: SVG " + name +
               (tooLarge ? " declares a size beyond " + std::to_string(kMaxTextureSide) + " pixels"
                         : " declares no size (width and height, or a viewBox)"));
    return nullptr;
  }
  t->width_ = w;
  t->height_ = h;
  t->svg_ = std::make_shared<const std::string>(std::move(svg));
  return t;
}

// A vector texture's pixels are made the first time they are read.
void Texture::EnsurePixels() const {
  if (!svg_ || !pixels_.empty() || width_ <= 0 || height_ <= 0) return;
  if (!RasterizeSvg(*svg_, width_, height_, pixels_)) {
    Log::Error("TEXTURE: cannot rasterize SVG " + name);
    // Clear pixels keep the buffer at its full size for readers, and being non-empty they also
    // stop another attempt at each read.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
}

// Edited pixels make it a plain image.
void Texture::ToRaster() {
  if (!svg_) return;
  // Must come before the reset, as it needs the SVG text. The uploads go too, because they were
  // made from that text at various steps and a raster image uses only step 0.
  EnsurePixels();
  svg_.reset();
  if (pending_) pending_->cancelled = true;
  pending_.reset();
  DropUploads();
}

const std::vector<uint8_t>& Texture::rgba() const {
  EnsurePixels();
  return pixels_;
}

Color Texture::GetPixel(int x, int y) const {
  if (width_ <= 0 || height_ <= 0) return Color::Clear();
  EnsurePixels();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows are stored top first: with height 4, y 0 is row 3.
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
  // Checked before ToRaster, so a write outside the image leaves a vector texture as it is.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ToRaster();
  uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (width_ <= 0 || height_ <= 0) return Color::Clear();
  // Pixel centres lie at half positions. With width 4, u 0.5 gives 1.5, an even mix of pixels 1
  // and 2; u 0 gives -0.5, and GetPixel clamps pixel -1 to the edge.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  auto mix = [](Color p, Color q, float t) {
    return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  };
  return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

void Texture::SetRgba(std::vector<uint8_t> rgba) {
  if (rgba.size() != static_cast<size_t>(width_) * height_ * 4) {
    Log::Error("TEXTURE: SetRgba with " + std::to_string(rgba.size()) + " bytes on a " + std::to_string(width_) + "x" +
               std::to_string(height_) + " texture");
    return;
  }
  // No EnsurePixels as in ToRaster, since every pixel is replaced. With the uploads dropped, the
  // next draw uploads even without Apply().
  svg_.reset();
  if (pending_) pending_->cancelled = true;
  pending_.reset();
  DropUploads();
  pixels_ = std::move(rgba);
}

int Texture::ScaleStep(float scale) {
  if (!(scale > 0)) return 0;
  // Rounds up to the larger raster: scale 2 is about 3.1 steps, so it takes step 4, a scale of
  // 2.44. The small subtraction keeps rounding errors from pushing an exact power such as 1.25 to
  // the next step.
  return static_cast<int>(std::ceil(std::log(scale) / std::log(kStepBase) - 1e-4f));
}

float Texture::StepScale(int step) { return std::pow(kStepBase, static_cast<float>(step)); }

void Texture::DropUploads() {
  uploads_.clear();
  part_.reset();
  if (partPending_) partPending_->cancelled = true;
  partPending_.reset();
}

std::vector<std::pair<int, int>> Texture::cachedRasterSizes() const {
  std::vector<std::pair<int, int>> out;
  for (auto& [step, u] : uploads_)
    if (u && u->texture) out.emplace_back(u->width, u->height);
  return out;
}

// Small art stretched far beyond its size (four times each way or more) is
// looked at once at its own size: a swatch of one colour (a backdrop) looks
// the same stretched, and its own raster serves every size.
bool Texture::OneColourArt(float shownWidth, float shownHeight) const {
  constexpr int kSmallArt = 64 * 64;
  if (oneColour_ < 0) {
    const double area = static_cast<double>(width_) * height_;
    if (!svg_ || area > kSmallArt) {
      oneColour_ = 0;
    } else if (static_cast<double>(shownWidth) * shownHeight >= 16 * area) {
      EnsurePixels();
      oneColour_ = LookOf(pixels_.data(), pixels_.size() / 4).uniform ? 1 : 0;
    }
  }
  return oneColour_ == 1;
}

int Texture::StepFor(float shownWidth, float shownHeight) const {
  if (OneColourArt(shownWidth, shownHeight)) return 0;
  int step = ScaleStep(std::max(shownWidth / width_, shownHeight / height_));
  while (step > 0 && std::max(width_, height_) * StepScale(step) > kMaxTextureSide) --step;
  return step;
}

Texture::RasterLook Texture::LookOf(const uint8_t* rgba, size_t pixels) {
  RasterLook look;
  if (pixels == 0) return look;
  uint32_t first = 0;
  std::memcpy(&first, rgba, 4);
  bool opaque = true, uniform = true;
  for (size_t i = 0; i < pixels && (opaque || uniform); ++i) {
    uint32_t p = 0;
    std::memcpy(&p, rgba + i * 4, 4);
    opaque = opaque && rgba[i * 4 + 3] == 255;
    uniform = uniform && p == first;
  }
  look.opaque = opaque;
  look.uniform = uniform;
  if (uniform) look.color = {rgba[0] / 255.f, rgba[1] / 255.f, rgba[2] / 255.f, rgba[3] / 255.f};
  return look;
}

Texture::RasterLook Texture::LookOf(const SDL_Texture* uploaded) const {
  if (part_ && part_->texture == uploaded) return part_->look;
  for (auto& [step, u] : uploads_)
    if (u && u->texture == uploaded) return u->look;
  return {};
}

SDL_Texture* Texture::PartRaster(SDL_Renderer* renderer, int serial, int fullWidth, int fullHeight, int left, int top,
                                 int cols, int rows, bool* coming) {
  if (!isVector() || cols <= 0 || rows <= 0 || cols > kMaxTextureSide || rows > kMaxTextureSide) return nullptr;
  if (OneColourArt(static_cast<float>(fullWidth), static_cast<float>(fullHeight))) return nullptr;
  const std::array<int, 6> part{fullWidth, fullHeight, left, top, cols, rows};
  // Until it is uploaded the art is drawn from a raster of the whole picture, if there is one.
  if (partPending_ && partPending_->state != 0 &&
      (partPending_->state != 1 || partPending_->cancelled ||
       UploadsNow(partPending_->pixels.size(), !gathering && NearestUpload(serial, 0)))) {
    std::shared_ptr<RasterJob> job = std::move(partPending_);
    if (job->state == 1 && !job->cancelled &&
        UploadTo(part_, renderer, serial, job->width, job->height, job->pixels, job->format, job->look,
                 std::move(job->surface)))
      partMade_ = job->part;
    DisposeInBackground([pixels = std::move(job->pixels)] {});
  }
  if (part_ && part_->texture && part_->serial == serial && part_->revision == revision_ && partMade_ == part)
    return part_->texture;
  const bool holdsStill = part == partAsked_ && partAskedFrame_ == frameNumber - 1;
  if (partAskedFrame_ != frameNumber) {
    partAsked_ = part;
    partAskedFrame_ = frameNumber;
  }
  // A window's first frame gathers its rasters (the only frame that does while they are made in the background).
  const bool firstFrame = gathering && backgroundRasters;
  if ((firstFrame || (holdsStill && backgroundRasters && !gathering)) && !partPending_) {
    auto job = std::make_shared<RasterJob>();
    job->svg = svg_;
    job->part = part;
    job->width = cols;
    job->height = rows;
    job->format = PreferredFormat(renderer);
    job->forSoftware = AccessFor(renderer) == SDL_TEXTUREACCESS_STREAMING;
    job->onScreen = firstFrame;  // otherwise after the steps the screen waits for
    partPending_ = job;
    RasterWorker::Get().Add(std::move(job));
  }
  if (firstFrame && partPending_) {
    ++gathered;
    if (coming) *coming = true;
  }
  return nullptr;
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, int serial, int step, int w, int h,
                             const std::vector<uint8_t>& pixels, uint32_t format, RasterLook look,
                             SurfaceBlock surface) {
  SDL_Texture* made = UploadTo(uploads_[step], renderer, serial, w, h, pixels, format, look, std::move(surface));
  if (!made) uploads_.erase(step);
  return made;
}

SDL_Texture* Texture::UploadTo(std::unique_ptr<Uploaded>& slot, SDL_Renderer* renderer, int serial, int w, int h,
                               const std::vector<uint8_t>& pixels, uint32_t format, RasterLook look,
                               SurfaceBlock surface) {
  if (!slot || slot->serial != serial || slot->width != w || slot->height != h || !slot->texture) {
    slot = std::make_unique<Uploaded>();
    ArmedSurfaceBlock armed(std::move(surface));
    slot->texture = SDL_CreateTexture(renderer, format, AccessFor(renderer), w, h);
    if (!slot->texture) {
      Log::Error(std::string("TEXTURE: cannot create texture: ") + SDL_GetError());
      slot.reset();
      return nullptr;
    }
    slot->serial = serial;
    slot->width = w;
    slot->height = h;
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(slot->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(slot->texture, nullptr, pixels.data(), w * 4);
  uploadedThisFrame += pixels.size();
  slot->revision = revision_;
  slot->look = look;
  return slot->texture;
}

// The cached raster whose step is nearest `step` (the larger one of two as near).
SDL_Texture* Texture::NearestUpload(int serial, int step) const {
  const Uploaded* best = nullptr;
  int bestKey = 0;
  for (auto& [s, u] : uploads_) {
    if (!u || u->serial != serial || u->revision != revision_ || !u->texture) continue;
    // Twice the distance, less 1 for a larger step: when step 5 is wanted, 4 scores 2 and 6 scores
    // 1, so 6 wins.
    int key = 2 * std::abs(s - step) - (s > step ? 1 : 0);
    if (!best || key < bestKey) best = u.get(), bestKey = key;
  }
  return best ? best->texture : nullptr;
}

// Keeps only a few rasterization steps: the ones nearest the one in use.
void Texture::TrimUploads(int keepStep) {
  while (uploads_.size() > kMaxCachedSteps) {
    // An entry at keepStep has distance 0, so it outlasts the others. With 4 in use, steps -2, 1,
    // 3 and 4 lose -2.
    auto far = std::max_element(uploads_.begin(), uploads_.end(), [keepStep](auto& a, auto& b) {
      return std::abs(a.first - keepStep) < std::abs(b.first - keepStep);
    });
    uploads_.erase(far);
  }
}

void Texture::SizeAt(int step, int& w, int& h) const {
  w = step == 0 ? width_ : std::max(1, static_cast<int>(std::lround(width_ * StepScale(step))));
  h = step == 0 ? height_ : std::max(1, static_cast<int>(std::lround(height_ * StepScale(step))));
}

// The raster of `step` when it is uploaded, or made in the background since
// the last draw (uploaded now, unless it `canWait` and the frame has uploaded
// its share: see UploadsNow); null otherwise.
SDL_Texture* Texture::CachedOrFinished(SDL_Renderer* renderer, int serial, int step, bool canWait) {
  if (auto it = uploads_.find(step); it != uploads_.end() && it->second && it->second->serial == serial &&
                                     it->second->revision == revision_ && it->second->texture)
    return it->second->texture;
  if (pending_ && pending_->state != 0) {
    const bool made = pending_->state == 1 && !pending_->cancelled;
    if (made && !UploadsNow(pending_->pixels.size(), canWait)) return nullptr;  // kept for a later frame
    std::shared_ptr<RasterJob> job = std::move(pending_);
    SDL_Texture* uploaded = nullptr;
    if (made) {
      uploaded = Upload(renderer, serial, job->step, job->width, job->height, job->pixels, job->format, job->look,
                        std::move(job->surface));
      TrimUploads(step);
    }
    DisposeInBackground([pixels = std::move(job->pixels)] {});  // megabytes, freed there
    if (uploaded && job->step == step) return uploaded;
  }
  return nullptr;
}

void Texture::RequestRaster(SDL_Renderer* renderer, int step, bool onScreen) {
  auto job = std::make_shared<RasterJob>();
  job->svg = svg_;
  job->step = step;
  SizeAt(step, job->width, job->height);
  job->format = PreferredFormat(renderer);
  job->forSoftware = AccessFor(renderer) == SDL_TEXTUREACCESS_STREAMING;
  job->onScreen = onScreen;
  pending_ = job;
  RasterWorker::Get().Add(std::move(job));
}

void Texture::Prefetch(SDL_Renderer* renderer, int serial, float shownWidth, float shownHeight) {
  // Not while a frame gathers its rasters: that frame waits for its own only.
  if (!isVector() || !backgroundRasters || gathering || width_ <= 0 || height_ <= 0) return;
  const int step = StepFor(shownWidth, shownHeight);
  if (CachedOrFinished(renderer, serial, step, true) || pending_) return;
  RequestRaster(renderer, step, false);
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer, int serial, float shownWidth, float shownHeight) {
  if (width_ <= 0 || height_ <= 0) return nullptr;
  if (!isVector()) {
    if (auto it = uploads_.find(0); it != uploads_.end() && it->second && it->second->serial == serial &&
                                    it->second->revision == revision_ && it->second->texture)
      return it->second->texture;
    uint32_t format = PreferredFormat(renderer);
    SDL_Texture* t = Upload(renderer, serial, 0, width_, height_, Converted(width_, height_, pixels_, format), format,
                            LookOf(pixels_.data(), pixels_.size() / 4));
    TrimUploads(0);
    return t;
  }

  const int step = StepFor(shownWidth, shownHeight);
  const bool canWait = backgroundRasters && !gathering && NearestUpload(serial, step);
  if (SDL_Texture* made = CachedOrFinished(renderer, serial, step, canWait)) return made;
  if (gathering) {
    // Asked of the workers now, drawn when the pass is made again.
    if (!pending_) RequestRaster(renderer, step, true);
    ++gathered;
    return nullptr;
  }
  int madeStep = step;
  if (backgroundRasters) {
    SDL_Texture* near = NearestUpload(serial, step);
    if (!pending_) RequestRaster(renderer, step, true);
    if (near) return near;
    // Nothing cached: a quick raster at a quarter of the size (a sixteenth
    // of the pixels) shows until the whole one is made, so that the first
    // frame of a scene full of art does not wait for all of it.
    madeStep = step - kPreviewSteps;
  }

  // Rasterized before drawing (headless, or the quick first raster).
  int pw = 0, ph = 0;
  SizeAt(madeStep, pw, ph);
  std::vector<uint8_t> raster;
  if (!RasterizeSvg(*svg_, pw, ph, raster)) {
    Log::Error("TEXTURE: cannot rasterize " + name + " at " + std::to_string(pw) + "x" + std::to_string(ph));
    return nullptr;
  }
  uint32_t format = PreferredFormat(renderer);
  SDL_Texture* result = Upload(renderer, serial, madeStep, pw, ph, Converted(pw, ph, raster, format), format,
                               LookOf(raster.data(), raster.size() / 4));
  TrimUploads(step);
  return result;
}

}  // namespace bq
