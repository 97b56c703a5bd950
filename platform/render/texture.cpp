#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/render/png_io.h"
#include "platform/render/svg_header.h"
#include "platform/render/window.h"

namespace bq {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr size_t kMaxCachedSteps = 3;
const float kStepBase = 1.25f;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.f)); }

// The size the <svg> element declares in whole pixels: its width and height
// attributes, else its viewBox. False when it declares none that rounds to a
// pixel or more; `tooLarge` when either side is beyond the largest texture.
bool SvgSize(const std::string& svg, int& w, int& h, bool& tooLarge) {
  double dw = 0, dh = 0;
  tooLarge = false;
  if (!ReadSvgSize(svg, dw, dh) && !ReadSvgViewBoxSize(svg, dw, dh)) return false;
  if (dw > kMaxTextureSide || dh > kMaxTextureSide) {
    tooLarge = true;
    return false;
  }
  w = static_cast<int>(std::lround(dw));
  h = static_cast<int>(std::lround(dh));
  return w > 0 && h > 0;
}

}  // namespace

struct Texture::Uploaded {
  SDL_Texture* texture = nullptr;
  int serial = 0;
  uint64_t revision = 0;
  int width = 0, height = 0;
  ~Uploaded() {
    if (texture && IsRendererAlive(serial)) SDL_DestroyTexture(texture);
  }
};

Texture::Texture(int width, int height, Color fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + static_cast<long>(i));
}

Texture::~Texture() = default;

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
  if (FindSvgTag(svg).empty()) {
    Log::Error("TEXTURE: not an SVG image: " + name);
    return nullptr;
  }
  auto t = std::shared_ptr<Texture>(new Texture());
  t->svg_ = std::move(svg);
  t->name = name;
  int w = 0, h = 0;
  bool tooLarge = false;
  if (!SvgSize(t->svg_, w, h, tooLarge)) {
    // The rasterizer's own guess from the shapes could be any size at all.
    Log::Error("TEXTURE: SVG " + name +
               (tooLarge ? " declares a size beyond " + std::to_string(kMaxTextureSide) + " pixels"
                         : " declares no size (width and height, or a viewBox)"));
    return nullptr;
  }
  t->width_ = w;
  t->height_ = h;
  if (!t->Rasterize(w, h, t->pixels_)) {
    Log::Error("TEXTURE: cannot rasterize SVG " + name);
    return nullptr;
  }
  return t;
}

bool Texture::Rasterize(int pixelWidth, int pixelHeight, std::vector<uint8_t>& out) const {
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
  if (!rw) return false;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
  SDL_RWclose(rw);
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out.assign(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0);
  int rows = std::min(pixelHeight, s->h), cols = std::min(pixelWidth, s->w);
  SDL_LockSurface(s);
  for (int y = 0; y < rows; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * pixelWidth * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(cols) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (width_ <= 0 || height_ <= 0) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  svg_.clear();  // edited pixels make it a plain image
  uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (width_ <= 0 || height_ <= 0) return Color::Clear();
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
  if (rgba.size() != pixels_.size()) {
    Log::Error("TEXTURE: SetRgba with " + std::to_string(rgba.size()) + " bytes on a " + std::to_string(width_) + "x" +
               std::to_string(height_) + " texture");
    return;
  }
  svg_.clear();
  pixels_ = std::move(rgba);
}

int Texture::ScaleStep(float scale) {
  if (!(scale > 0)) return 0;
  return static_cast<int>(std::ceil(std::log(scale) / std::log(kStepBase) - 1e-4f));
}

float Texture::StepScale(int step) { return std::pow(kStepBase, static_cast<float>(step)); }

void Texture::DropUploads() { uploads_.clear(); }

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer, int serial, float shownWidth, float shownHeight) {
  if (width_ <= 0 || height_ <= 0) return nullptr;
  int step = 0, pw = width_, ph = height_;
  if (isVector()) {
    float scale = std::max(shownWidth / width_, shownHeight / height_);
    step = ScaleStep(scale);
    while (step > 0 && std::max(width_, height_) * StepScale(step) > kMaxTextureSide) --step;
    if (step != 0) {
      pw = std::max(1, static_cast<int>(std::lround(width_ * StepScale(step))));
      ph = std::max(1, static_cast<int>(std::lround(height_ * StepScale(step))));
    }
  }
  auto& slot = uploads_[step];
  if (slot && slot->serial == serial && slot->revision == revision_ && slot->texture) return slot->texture;

  std::vector<uint8_t> scaled;
  const std::vector<uint8_t>* source = &pixels_;
  if (step != 0) {
    if (!Rasterize(pw, ph, scaled)) {
      Log::Error("TEXTURE: cannot rasterize " + name + " at " + std::to_string(pw) + "x" + std::to_string(ph));
      uploads_.erase(step);
      return nullptr;
    }
    source = &scaled;
  }
  // Upload in the renderer's preferred format, so drawing needs no conversion.
  SDL_RendererInfo info;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
  std::vector<uint8_t> converted(source->size());
  SDL_ConvertPixels(pw, ph, SDL_PIXELFORMAT_RGBA32, source->data(), pw * 4, format, converted.data(), pw * 4);

  if (!slot || slot->serial != serial || slot->width != pw || slot->height != ph || !slot->texture) {
    slot = std::make_unique<Uploaded>();
    slot->texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, pw, ph);
    if (!slot->texture) {
      Log::Error(std::string("TEXTURE: cannot create texture: ") + SDL_GetError());
      uploads_.erase(step);
      return nullptr;
    }
    slot->serial = serial;
    slot->width = pw;
    slot->height = ph;
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(slot->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(slot->texture, nullptr, converted.data(), pw * 4);
  slot->revision = revision_;
  SDL_Texture* result = slot->texture;

  // Keep only a few rasterization steps: the ones nearest the one in use.
  while (uploads_.size() > kMaxCachedSteps) {
    auto far = std::max_element(uploads_.begin(), uploads_.end(), [step](auto& a, auto& b) {
      return std::abs(a.first - step) < std::abs(b.first - step);
    });
    uploads_.erase(far);
  }
  return result;
}

}  // namespace bq
