#include "platform/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/engine/entity.h"
#include "platform/render/camera.h"
#include "platform/render/texel_stretch.h"
#include "platform/render/texel_triangle.h"
#include "platform/render/texture.h"

namespace bq {
namespace {

// v * 255 rounded half up, as std::lround gives it (the sum in double is
// exact for every float, so no value near a half rounds the other way), at
// a fraction of its cost: every vertex of every draw takes four.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(static_cast<int>(static_cast<double>(mathf::Clamp01(v) * 255.f) + 0.5));
}

// Cuts the span from pixel `a` (texture coordinate ua) to pixel `b` (ub) to
// [lo, hi]: an end beyond a bound moves in to the first texel edge past it
// and to a whole pixel, so that no texel changes place. The span still
// reaches past the bound, which keeps SDL's smooth scaling of such quads.
void CutSpan(float& a, float& ua, float& b, float& ub, float lo, float hi, int texels) {
  if (a == b || ua == ub || texels <= 0) return;
  const float a0 = a, ua0 = ua, b0 = b, ub0 = ub, n = static_cast<float>(texels);
  auto xAt = [&](float u) { return a0 + (u - ua0) / (ub0 - ua0) * (b0 - a0); };
  auto cut = [&](float& x, float& u, float bound, bool low) {
    if (low ? x >= bound - 1 : x <= bound + 1) return;
    const float end = u * n, t = (ua0 + (bound - a0) / (b0 - a0) * (ub0 - ua0)) * n;
    const float step = end < t ? -1.f : 1.f;  // one texel toward this end
    float edge = step < 0 ? std::floor(t) : std::ceil(t);
    while (std::fabs(edge - end) >= 1 && (low ? xAt(edge / n) >= bound : xAt(edge / n) <= bound)) edge += step;
    if (step < 0 ? edge <= end : edge >= end) return;  // the end itself is as near
    u = edge / n;
    x = low ? std::floor(xAt(u)) : std::ceil(xAt(u));
  };
  if (a < b) {
    cut(a, ua, lo, true);
    cut(b, ub, hi, false);
  } else {
    cut(b, ub, lo, true);
    cut(a, ua, hi, false);
  }
}

// Bytes of one row times mul / 255 plus add, both repeating every 16 bytes
// (four pixels); x / 255 is (x + 1 + (x >> 8)) >> 8 for every product here,
// which the compiler does sixteen bytes at a time.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void BlendRow(uint8_t* row, size_t bytes, const uint16_t (&mulIn)[16], const uint16_t (&addIn)[16]) {
  uint16_t mul[16], add[16];  // copies, which the row cannot alias
  std::copy(std::begin(mulIn), std::end(mulIn), mul);
  std::copy(std::begin(addIn), std::end(addIn), add);
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    uint8_t* p = row + i;
    for (int k = 0; k < 16; ++k) {
      const unsigned x = p[k] * mul[k];
      p[k] = static_cast<uint8_t>(((x + 1 + (x >> 8)) >> 8) + add[k]);
    }
  }
  for (; i < bytes; ++i) {
    const unsigned x = row[i] * mul[i & 15];
    row[i] = static_cast<uint8_t>(((x + 1 + (x >> 8)) >> 8) + add[i & 15]);
  }
}

// Each pixel's bytes outside `keep` become `colour`'s; the byte SDL keeps (alpha or unused) stays.
void FillRow(uint32_t* row, size_t pixels, uint32_t keep, uint32_t colour) {
  for (size_t i = 0; i < pixels; ++i) row[i] = (row[i] & keep) | colour;
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, int serial, int screenWidth, int screenHeight)
    : renderer_(renderer),
      serial_(serial),
      screenW_(screenWidth),
      screenH_(screenHeight),
      view_{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)} {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_) {
    // Our triangles land where SDL's would with no viewport offset and no scale.
    SDL_Rect viewport;
    float sx = 0, sy = 0;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &sx, &sy);
    ownTriangles_ = viewport.x == 0 && viewport.y == 0 && sx == 1 && sy == 1 && !SDL_GetRenderTarget(renderer);
  }
}

DrawContext::~DrawContext() { Flush(); }

void DrawContext::BeginCamera(const Camera& camera) {
  Flush();
  const Entity& e = camera.entity();
  Quat q = e.rotation();
  Vec3 right = q.Rotate({1, 0, 0}), up = q.Rotate({0, 1, 0}), p = e.position();
  Rect r = camera.pixelRect();
  float halfH = camera.orthographicSize, halfW = halfH * camera.aspect();
  float kx = halfW != 0 ? r.width / (2 * halfW) : 0, ky = halfH != 0 ? r.height / (2 * halfH) : 0;
  // Screen x (lower-left origin) = kx * dot(w - p, right) + r.x + r.width / 2; SDL's y runs downwards.
  m00_ = kx * right.x, m01_ = kx * right.y, m0z_ = kx * right.z;
  m02_ = -kx * Vec3::Dot(p, right) + r.x + r.width / 2;
  m10_ = -ky * up.x, m11_ = -ky * up.y, m1z_ = -ky * up.z;
  m12_ = screenH_ - (r.y + r.height / 2) + ky * Vec3::Dot(p, up);
  pixelsPerUnit_ = ky;
  SDL_Rect clip{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(screenH_ - r.yMax())),
                static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
  SDL_RenderSetClipRect(renderer_, &clip);
  view_ = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
           static_cast<float>(clip.h)};
}

Vec2 DrawContext::WorldToScreen(Vec3 w) const {
  float sx = m00_ * w.x + m01_ * w.y + m0z_ * w.z + m02_;
  float sy = m10_ * w.x + m11_ * w.y + m1z_ * w.z + m12_;
  return {sx, screenH_ - sy};
}

void DrawContext::DrawQuad(Texture* texture, Rect uv, const std::array<Vec3, 4>& c, Color color) {
  const DrawVertex v[4] = {{c[0], {uv.x, uv.y}, color},
                           {c[1], {uv.xMax(), uv.y}, color},
                           {c[2], {uv.xMax(), uv.yMax()}, color},
                           {c[3], {uv.x, uv.yMax()}, color}};
  DrawTriangles(texture, v, kQuadIndices);
}

void DrawContext::DrawQuad(Texture* texture, Rect uv, const Mat4& m, Rect local, Color color) {
  DrawQuad(texture, uv,
           {m.MultiplyPoint({local.x, local.y, 0}), m.MultiplyPoint({local.xMax(), local.y, 0}),
            m.MultiplyPoint({local.xMax(), local.yMax(), 0}), m.MultiplyPoint({local.x, local.yMax(), 0})},
           color);
}

void DrawContext::DrawTriangles(Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  const int n = static_cast<int>(vertices.size());
  scratch_.clear();
  for (const DrawVertex& v : vertices) {
    scratch_.push_back(m00_ * v.position.x + m01_ * v.position.y + m0z_ * v.position.z + m02_);
    scratch_.push_back(m10_ * v.position.x + m11_ * v.position.y + m1z_ * v.position.z + m12_);
  }
  // The software renderer truncates a rectangle's position and its size
  // separately, which leaves a gap of a pixel or two between tiles laid edge
  // to edge; on whole pixels both are exact.
  if (software_)
    for (float& f : scratch_) f = std::round(f);

  // Geometry wholly outside the camera's view draws nothing. Its art is not
  // rasterized for it now: a window makes that in the background, ready for
  // when it scrolls into view.
  float minX = scratch_[0], maxX = scratch_[0], minY = scratch_[1], maxY = scratch_[1];
  for (size_t i = 2; i + 1 < scratch_.size(); i += 2) {
    minX = std::min(minX, scratch_[i]), maxX = std::max(maxX, scratch_[i]);
    minY = std::min(minY, scratch_[i + 1]), maxY = std::max(maxY, scratch_[i + 1]);
  }
  const bool outOfView = maxX <= view_.x || minX >= view_.xMax() || maxY <= view_.y || minY >= view_.yMax();
  if (outOfView && !texture) return;

  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    // The size the whole texture is shown at: how far one unit of u and of v
    // moves on screen, from the first triangle that spans some area.
    float shownW = static_cast<float>(texture->width()), shownH = static_cast<float>(texture->height());
    if (texture->isVector()) {
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ia >= n || ib < 0 || ib >= n || ic < 0 || ic >= n) continue;
        const DrawVertex &a = vertices[ia], &b = vertices[ib], &c = vertices[ic];
        float fu1 = b.uv.x - a.uv.x, fv1 = b.uv.y - a.uv.y, fu2 = c.uv.x - a.uv.x, fv2 = c.uv.y - a.uv.y;
        float det = fu1 * fv2 - fu2 * fv1;
        if (std::fabs(det) < 1e-9f) continue;
        const float* p = scratch_.data();
        float ex1 = p[ib * 2] - p[ia * 2], ey1 = p[ib * 2 + 1] - p[ia * 2 + 1];
        float ex2 = p[ic * 2] - p[ia * 2], ey2 = p[ic * 2 + 1] - p[ia * 2 + 1];
        // J = E * F^-1; its columns are the screen motion per unit of u and of v.
        float ju_x = (ex1 * fv2 - ex2 * fv1) / det, ju_y = (ey1 * fv2 - ey2 * fv1) / det;
        float jv_x = (ex2 * fu1 - ex1 * fu2) / det, jv_y = (ey2 * fu1 - ey1 * fu2) / det;
        shownW = std::sqrt(ju_x * ju_x + ju_y * ju_y);
        shownH = std::sqrt(jv_x * jv_x + jv_y * jv_y);
        break;
      }
      // No more than the screen's worth of it is ever seen: a texture larger
      // than the screen both ways (a background under a zoom) is rasterized
      // at the size that just covers the screen, not at its whole shown size.
      if (shownW > 0 && shownH > 0) {
        float cover = std::max(static_cast<float>(screenW_) / shownW, static_cast<float>(screenH_) / shownH);
        if (cover < 1) shownW *= cover, shownH *= cover;
      }
    }
    if (outOfView) {
      texture->Prefetch(renderer_, serial_, shownW, shownH);
      return;
    }
    bool partComing = false;
    if (software_ && texture->isVector()) sdlTexture = ShownPartRaster(texture, vertices, indices, partComing);
    if (sdlTexture) {
      vertices = partQuad_;
      // The whole picture is made meanwhile, for when the art moves.
      texture->Prefetch(renderer_, serial_, shownW, shownH);
    }
    if (partComing) return;  // drawn in the pass after the workers are done
    if (!sdlTexture) sdlTexture = texture->ForRenderer(renderer_, serial_, shownW, shownH);
    if (!sdlTexture) return;
  }
  // SDL's software renderer blends a scaled or tinted texture pixel by pixel
  // in plain C, several times slower than a fill: a texture of one colour
  // (a dimming backdrop) is drawn as that colour, and an opaque texture drawn
  // untinted is copied, not blended.
  bool opaque = false;
  if (software_ && sdlTexture) {
    const Texture::RasterLook look = texture->LookOf(sdlTexture);
    if (look.uniform && vertices.size() <= flat_.size() && CoversAQuarterOfTheView()) {
      for (size_t i = 0; i < vertices.size(); ++i) {
        flat_[i] = vertices[i];
        const Color& c = vertices[i].color;
        flat_[i].color = {c.r * look.color.r, c.g * look.color.g, c.b * look.color.b, c.a * look.color.a};
      }
      vertices = std::span<const DrawVertex>(flat_.data(), vertices.size());
      sdlTexture = nullptr;
    } else if (look.opaque) {
      opaque = std::all_of(vertices.begin(), vertices.end(), [](const DrawVertex& v) {
        return ToByte(v.color.r) == 255 && ToByte(v.color.g) == 255 && ToByte(v.color.b) == 255 &&
               ToByte(v.color.a) == 255;
      });
    }
  }
  if (!sdlTexture && target_ && CoversAQuarterOfTheView() && BlendRectIntoTarget(vertices, indices)) return;
  std::array<DrawVertex, 4> cut;
  const bool cutToView = software_ && sdlTexture && CutQuadToView(sdlTexture, vertices, indices, cut);
  if (cutToView) vertices = cut;

  int texelW = 0, texelH = 0, access = 0;
  uint32_t format = 0;
  if (sdlTexture && software_) SDL_QueryTexture(sdlTexture, &format, &access, &texelW, &texelH);
  const bool readable = ownTriangles_ && sdlTexture && access == SDL_TEXTUREACCESS_STREAMING;
  if (readable && opaque && StretchesOpaqueQuad(sdlTexture, vertices, indices, format)) return;
  const bool own = readable && !cutToView && BlitsTurnedQuad(vertices, indices, texelW, texelH) && OwnFormat(format);
  if (!indices_.empty() && (sdlTexture != batchTexture_ || opaque != batchOpaque_ || own != batchOwn_)) Flush();
  const size_t base = xy_.size() / 2;
  xy_.insert(xy_.end(), scratch_.begin(), scratch_.end());
  batchTexture_ = sdlTexture;
  batchOpaque_ = opaque;
  batchOwn_ = own;
  texelW_ = texelW, texelH_ = texelH;
  for (const DrawVertex& v : vertices) {
    uvs_.push_back(v.uv.x);
    uvs_.push_back(1.f - v.uv.y);
    colors_.push_back(ToByte(v.color.r));
    colors_.push_back(ToByte(v.color.g));
    colors_.push_back(ToByte(v.color.b));
    colors_.push_back(ToByte(v.color.a));
  }
  // An upright quad with u along x (most sprites) has no texture turned a quarter.
  const float* q = scratch_.data();
  const bool straight = vertices.size() == 4 && q[1] == q[3] && q[0] == q[6] && vertices[0].uv.y == vertices[1].uv.y &&
                        vertices[0].uv.x == vertices[3].uv.x &&
                        std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || a >= n || b < 0 || b >= n || c < 0 || c >= n) continue;
    if (sdlTexture && !straight && TextureTurnedQuarter(vertices, xy_.data() + base * 2, a, b, c)) {
      SplitAtCentroid(vertices, base, a, b, c);
      continue;
    }
    const int ia = static_cast<int>(base) + a, ib = static_cast<int>(base) + b, ic = static_cast<int>(base) + c;
    // (A quad cut to the view is copied as a rectangle, never through the triangle blitter.)
    if (texelW_ > 0 && !cutToView && !FitsSoftwareBlit(xy_.data(), uvs_.data(), ia, ib, ic, texelW_, texelH_)) {
      EmitCut(ia, ib, ic, 0);
      continue;
    }
    indices_.push_back(ia);
    indices_.push_back(ib);
    indices_.push_back(ic);
  }
}

// Large art drawn upright (a background), as the raster of just the part of
// it on screen at one texel a pixel, once that is made: SDL's software
// renderer copies it several times faster than it scales a cached step. The
// quad becomes that part (in partQuad_ and the screen positions); null while
// there is no such raster, or the draw is not an upright quad on whole texels.
// `coming`: the part is being made for this frame (see Texture::PartRaster).
SDL_Texture* DrawContext::ShownPartRaster(Texture* texture, std::span<const DrawVertex> v, std::span<const int> indices,
                                          bool& coming) {
  if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices)))
    return nullptr;
  float* p = scratch_.data();
  // Corners bottom-left, bottom-right, top-right, top-left, in that order on
  // screen (SDL's y runs down), u growing along x and v up the screen.
  if (p[1] != p[3] || p[5] != p[7] || p[0] != p[6] || p[2] != p[4] || !(p[0] < p[2]) || !(p[5] < p[1])) return nullptr;
  if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[0].uv.x != v[3].uv.x || v[1].uv.x != v[2].uv.x)
    return nullptr;
  const float u0 = v[0].uv.x, u1 = v[1].uv.x, v0 = v[0].uv.y, v1 = v[2].uv.y;
  if (!(u1 - u0 > 1e-6f) || !(v1 - v0 > 1e-6f)) return nullptr;
  const double fullW = (p[2] - p[0]) / (u1 - u0), fullH = (p[1] - p[5]) / (v1 - v0);
  const double leftEdge = u0 * fullW, topEdge = (1 - v1) * fullH;  // texels before the quad's first column and row
  auto whole = [](double x) { return std::fabs(x - std::round(x)) < 0.01; };
  if (!whole(fullW) || !whole(fullH) || !whole(leftEdge) || !whole(topEdge)) return nullptr;
  const float x0 = std::max(p[0], view_.x), x1 = std::min(p[2], view_.xMax());
  const float y0 = std::max(p[5], view_.y), y1 = std::min(p[1], view_.yMax());
  const int cols = static_cast<int>(x1 - x0), rows = static_cast<int>(y1 - y0);
  if (cols <= 0 || rows <= 0 || static_cast<int64_t>(cols) * rows * 8 < static_cast<int64_t>(screenW_) * screenH_)
    return nullptr;
  SDL_Texture* part = texture->PartRaster(
      renderer_, serial_, static_cast<int>(std::lround(fullW)), static_cast<int>(std::lround(fullH)),
      static_cast<int>(std::lround(leftEdge + (x0 - p[0]))), static_cast<int>(std::lround(topEdge + (y0 - p[5]))), cols,
      rows, &coming);
  if (!part) return nullptr;
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    partQuad_[i] = v[i];
    partQuad_[i].uv = uv[i];
  }
  p[0] = p[6] = x0, p[2] = p[4] = x1;
  p[1] = p[3] = y1, p[5] = p[7] = y0;
  return part;
}

// Whether this draw's screen bounds (scratch_) cover a quarter of the view or
// more: only such large draws are worth a path of their own, small ones batch.
bool DrawContext::CoversAQuarterOfTheView() const {
  float minX = scratch_[0], maxX = scratch_[0], minY = scratch_[1], maxY = scratch_[1];
  for (size_t i = 2; i + 1 < scratch_.size(); i += 2) {
    minX = std::min(minX, scratch_[i]), maxX = std::max(maxX, scratch_[i]);
    minY = std::min(minY, scratch_[i + 1]), maxY = std::max(maxY, scratch_[i + 1]);
  }
  const float w = std::min(maxX, view_.xMax()) - std::max(minX, view_.x);
  const float h = std::min(maxY, view_.yMax()) - std::max(minY, view_.y);
  return w > 0 && h > 0 && 4 * w * h >= view_.width * view_.height;
}

// A flat upright rectangle of one translucent colour (a dimming backdrop, a
// fade) blended straight into the software renderer's picture, after what is
// queued before it is drawn; as SDL blends a fill (the same sums), in a plain
// loop over whole rows. False, drawing nothing, for any other geometry.
bool DrawContext::BlendRectIntoTarget(std::span<const DrawVertex> v, std::span<const int> indices) {
  if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices)))
    return false;
  const float* p = scratch_.data();
  if (p[1] != p[3] || p[5] != p[7] || p[0] != p[6] || p[2] != p[4]) return false;
  const uint8_t r = ToByte(v[0].color.r), g = ToByte(v[0].color.g), b = ToByte(v[0].color.b), a = ToByte(v[0].color.a);
  for (const DrawVertex& x : v)
    if (ToByte(x.color.r) != r || ToByte(x.color.g) != g || ToByte(x.color.b) != b || ToByte(x.color.a) != a)
      return false;
  SDL_Surface* s = target_;
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel != 4 || f->Rmask != 0xFFu << f->Rshift || f->Gmask != 0xFFu << f->Gshift ||
      f->Bmask != 0xFFu << f->Bshift || f->Rshift % 8 || f->Gshift % 8 || f->Bshift % 8 || SDL_BYTEORDER != SDL_LIL_ENDIAN)
    return false;
  const float x0 = std::max({std::min(p[0], p[2]), view_.x, 0.f});
  const float x1 = std::min({std::max(p[0], p[2]), view_.xMax(), static_cast<float>(s->w)});
  const float y0 = std::max({std::min(p[1], p[5]), view_.y, 0.f});
  const float y1 = std::min({std::max(p[1], p[5]), view_.yMax(), static_cast<float>(s->h)});
  if (a == 0 || x1 <= x0 || y1 <= y0) return true;  // nothing shows
  Flush();
  SDL_RenderFlush(renderer_);
  const int left = static_cast<int>(x0), top = static_cast<int>(y0);
  const int cols = static_cast<int>(x1) - left, rows = static_cast<int>(y1) - top;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  if (a == 255) {  // an opaque colour (a screen faded to black): the same bytes as the blend, written at once
    const uint32_t rgb = (0xFFu << f->Rshift) | (0xFFu << f->Gshift) | (0xFFu << f->Bshift);
    const uint32_t colour = (uint32_t{r} << f->Rshift) | (uint32_t{g} << f->Gshift) | (uint32_t{b} << f->Bshift);
    for (int y = top; y < top + rows; ++y)
      FillRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch) + left,
              static_cast<size_t>(cols), ~rgb, colour);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
  }
  // Each byte of a pixel becomes byte * mul / 255 + add: the colour's bytes
  // blend, the fourth byte is kept (times 255 / 255).
  uint16_t mul[16], add[16];
  for (int k = 0; k < 16; ++k) mul[k] = 255, add[k] = 0;
  const unsigned inva = 255u - a;
  const std::pair<uint32_t, uint8_t> channels[3] = {{f->Rshift, r}, {f->Gshift, g}, {f->Bshift, b}};
  for (auto [shift, c] : channels)
    for (int k = static_cast<int>(shift / 8); k < 16; k += 4) {
      mul[k] = static_cast<uint16_t>(inva);
      add[k] = static_cast<uint16_t>(c * a / 255u);
    }
  for (int y = top; y < top + rows; ++y)
    BlendRow(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(left) * 4,
             static_cast<size_t>(cols) * 4, mul, add);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

// SDL's software renderer scales a quad that reaches past the target into a
// picture of its whole drawn size before it copies the part on the target: a
// sprite under a zoom, thousands of pixels wide, costs hundreds of megabytes
// and the time to fill them. An upright quad is cut to the view here instead,
// on texel edges (its picture stays in place), a texel beyond it at most.
bool DrawContext::CutQuadToView(SDL_Texture* texture, std::span<const DrawVertex> v, std::span<const int> indices,
                                std::array<DrawVertex, 4>& cut) {
  if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices)))
    return false;
  float* p = scratch_.data();
  // Corners bottom-left, bottom-right, top-right, top-left, upright, with u
  // along x and v along y.
  if (p[1] != p[3] || p[5] != p[7] || p[0] != p[6] || p[2] != p[4]) return false;
  if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[0].uv.x != v[3].uv.x || v[1].uv.x != v[2].uv.x)
    return false;
  if (std::min(p[0], p[2]) >= view_.x && std::max(p[0], p[2]) <= view_.xMax() && std::min(p[1], p[5]) >= view_.y &&
      std::max(p[1], p[5]) <= view_.yMax())
    return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  float x0 = p[0], x1 = p[2], y0 = p[1], y1 = p[5];
  float u0 = v[0].uv.x, u1 = v[1].uv.x, v0 = v[0].uv.y, v1 = v[2].uv.y;
  CutSpan(x0, u0, x1, u1, view_.x, view_.xMax(), tw);
  CutSpan(y0, v0, y1, v1, view_.y, view_.yMax(), th);
  std::copy(v.begin(), v.end(), cut.begin());
  cut[0].uv = {u0, v0}, cut[1].uv = {u1, v0}, cut[2].uv = {u1, v1}, cut[3].uv = {u0, v1};
  p[0] = p[6] = x0, p[2] = p[4] = x1;
  p[1] = p[3] = y0, p[5] = p[7] = y1;
  return true;
}

// SDL's software triangle blitter multiplies the third vertex's texel
// position by the triangle's doubled area (in half-pixel fixed point) in a
// 32-bit integer; a large textured triangle overflows it and its picture is
// drawn shifted against its neighbour (a seam along the quad's diagonal).
bool DrawContext::FitsSoftwareBlit(const float* p, const float* uv, int a, int b, int c, int texelW, int texelH) {
  float cross = (p[b * 2] - p[a * 2]) * (p[c * 2 + 1] - p[a * 2 + 1]) -
                (p[c * 2] - p[a * 2]) * (p[b * 2 + 1] - p[a * 2 + 1]);
  float texel = std::max(std::fabs(uv[c * 2]) * texelW, std::fabs(uv[c * 2 + 1]) * texelH) + 1;
  return 4 * std::fabs(cross) * texel < 2.0e9f;
}

// Sends a triangle that is too large for the software blitter as smaller
// ones: first with its vertex nearest the texture origin last, else cut in
// two at the middle of its longest edge (the winding is kept).
void DrawContext::EmitCut(int a, int b, int c, int depth) {
  auto fits = [this](int i, int j, int k) { return FitsSoftwareBlit(xy_.data(), uvs_.data(), i, j, k, texelW_, texelH_); };
  for (int turn = 0; turn < 3 && !fits(a, b, c); ++turn) {
    int t = a;
    a = b, b = c, c = t;
  }
  if (depth >= 12 || fits(a, b, c)) {
    for (int i : {a, b, c}) indices_.push_back(i);
    return;
  }
  auto len = [&](int i, int j) {
    float dx = xy_[i * 2] - xy_[j * 2], dy = xy_[i * 2 + 1] - xy_[j * 2 + 1];
    return dx * dx + dy * dy;
  };
  // Rotate so that a-b is the longest edge.
  while (len(a, b) < len(b, c) || len(a, b) < len(c, a)) {
    int t = a;
    a = b, b = c, c = t;
  }
  const int m = static_cast<int>(xy_.size() / 2);
  for (int k = 0; k < 2; ++k) xy_.push_back((xy_[a * 2 + k] + xy_[b * 2 + k]) / 2);
  for (int k = 0; k < 2; ++k) uvs_.push_back((uvs_[a * 2 + k] + uvs_[b * 2 + k]) / 2);
  for (int k = 0; k < 4; ++k)
    colors_.push_back(static_cast<uint8_t>((colors_[a * 4 + k] + colors_[b * 4 + k] + 1) / 2));
  EmitCut(a, m, c, depth + 1);
  EmitCut(m, b, c, depth + 1);
}

// SDL's software renderer draws pairs of triangles that make an axis-aligned
// rectangle as a plain (possibly flipped) copy, which loses a quarter turn of
// the texture. Such triangles are recognised here: texture u runs along screen
// y and v along screen x.
bool DrawContext::TextureTurnedQuarter(std::span<const DrawVertex> v, const float* p, int a, int b, int c) {
  float fu1 = v[b].uv.x - v[a].uv.x, fv1 = v[b].uv.y - v[a].uv.y;
  float fu2 = v[c].uv.x - v[a].uv.x, fv2 = v[c].uv.y - v[a].uv.y;
  float det = fu1 * fv2 - fu2 * fv1;
  if (std::fabs(det) < 1e-12f) return false;
  float ex1 = p[b * 2] - p[a * 2], ey1 = p[b * 2 + 1] - p[a * 2 + 1];
  float ex2 = p[c * 2] - p[a * 2], ey2 = p[c * 2 + 1] - p[a * 2 + 1];
  float xu = (ex1 * fv2 - ex2 * fv1) / det, yu = (ey1 * fv2 - ey2 * fv1) / det;
  float xv = (ex2 * fu1 - ex1 * fu2) / det, yv = (ey2 * fu1 - ey1 * fu2) / det;
  float straight = std::fabs(xu) + std::fabs(yv), turned = std::fabs(yu) + std::fabs(xv);
  return straight <= 1e-4f * turned;
}

// Draws the triangle as three around its centroid, which never pair up into a rectangle.
void DrawContext::SplitAtCentroid(std::span<const DrawVertex> v, size_t base, int a, int b, int c) {
  const float* p = xy_.data() + base * 2;
  float cx = (p[a * 2] + p[b * 2] + p[c * 2]) / 3, cy = (p[a * 2 + 1] + p[b * 2 + 1] + p[c * 2 + 1]) / 3;
  int centre = static_cast<int>(xy_.size() / 2);
  xy_.push_back(cx);
  xy_.push_back(cy);
  uvs_.push_back((v[a].uv.x + v[b].uv.x + v[c].uv.x) / 3);
  uvs_.push_back(1.f - (v[a].uv.y + v[b].uv.y + v[c].uv.y) / 3);
  for (int k = 0; k < 4; ++k) {
    float sum = 0;
    for (int i : {a, b, c}) sum += colors_[(base + i) * 4 + k];
    colors_.push_back(static_cast<uint8_t>(std::lround(sum / 3)));
  }
  int ia = static_cast<int>(base) + a, ib = static_cast<int>(base) + b, ic = static_cast<int>(base) + c;
  for (int t : {ia, ib, centre, ib, ic, centre, ic, ia, centre}) indices_.push_back(t);
}

// Whether SDL's software renderer takes the two triangles of this quad
// ({3, 0, 1} and {3, 1, 2} of the screen corners `p`) for an upright
// rectangle and copies it: the test it makes, corner for corner.
bool DrawContext::SdlCopiesAsRectangle(const float* p, int* topLeft, int* bottomRight) {
  const int k[3] = {3, 1, 2}, prev[3] = {3, 0, 1};
  auto x = [p](int i) { return p[i * 2]; };
  auto y = [p](int i) { return p[i * 2 + 1]; };
  int a = 0, b = 0;
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
    a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
  else
    a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
    b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
  else
    b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
  auto third = [a, b](const int(&t)[3]) { return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2]; };
  auto square = [&](int c) { return (x(a) == x(c) && y(b) == y(c)) || (y(a) == y(c) && x(b) == x(c)); };
  if (topLeft) *topLeft = a;
  if (bottomRight) *bottomRight = b;
  return square(third(k)) && square(third(prev));
}

// A quad SDL would draw as two triangles (a sprite turned a little), of
// one colour, that our blitter draws the same: see texel_triangle.h.
bool DrawContext::BlitsTurnedQuad(std::span<const DrawVertex> v, std::span<const int> indices, int texelW,
                                  int texelH) const {
  if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices)))
    return false;
  const float* p = scratch_.data();
  if (SdlCopiesAsRectangle(p)) return false;
  const uint8_t colour[4] = {ToByte(v[0].color.r), ToByte(v[0].color.g), ToByte(v[0].color.b), ToByte(v[0].color.a)};
  float uv[8];
  for (int i = 0; i < 4; ++i) {
    const uint8_t c[4] = {ToByte(v[i].color.r), ToByte(v[i].color.g), ToByte(v[i].color.b), ToByte(v[i].color.a)};
    if (!std::equal(std::begin(c), std::end(c), colour)) return false;
    uv[i * 2] = v[i].uv.x, uv[i * 2 + 1] = 1.f - v[i].uv.y;
  }
  for (float t : uv)
    if (!(t >= 0 && t <= 1)) return false;
  for (int t = 0; t < 6; t += 3) {
    const int a = kQuadIndices[t], b = kQuadIndices[t + 1], c = kQuadIndices[t + 2];
    if (TextureTurnedQuarter(v, p, a, b, c) || !FitsSoftwareBlit(p, uv, a, b, c, texelW, texelH)) return false;
  }
  return true;
}

// Whether our blitters read texels of this format into the target (cached: one or two formats a frame).
bool DrawContext::OwnFormat(uint32_t format) {
  if (format != ownFormat_) {
    ownFormat_ = format;
    ownFormatFits_ = CanBlitTexels(format, target_);
  }
  return ownFormatFits_;
}

// An opaque quad SDL copies as an upright rectangle, smoothly scaled, drawn
// by our stretch (texel_stretch.h) after what is queued: false when it is
// not one, or the stretch leaves it to SDL.
bool DrawContext::StretchesOpaqueQuad(SDL_Texture* texture, std::span<const DrawVertex> v, std::span<const int> indices,
                                      uint32_t format) {
  if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices)))
    return false;
  int a = 0, b = 0;
  const float* p = scratch_.data();
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (!SdlCopiesAsRectangle(p, &a, &b) || SDL_GetTextureScaleMode(texture, &mode) != 0 ||
      mode != SDL_ScaleModeLinear || !OwnFormat(format))
    return false;
  const float xyA[2] = {p[a * 2], p[a * 2 + 1]}, xyB[2] = {p[b * 2], p[b * 2 + 1]};
  const float uvA[2] = {v[a].uv.x, 1.f - v[a].uv.y}, uvB[2] = {v[b].uv.x, 1.f - v[b].uv.y};
  for (const DrawVertex& x : v)
    if (!(x.uv.x >= 0 && x.uv.x <= 1 && 1.f - x.uv.y >= 0 && 1.f - x.uv.y <= 1)) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (!StretchesQuad(tw, th, target_->w, target_->h, xyA, xyB, uvA, uvB)) return false;
  Flush();
  SDL_RenderFlush(renderer_);
  TexelSource src;
  void* pixels = nullptr;
  SDL_QueryTexture(texture, &src.format, nullptr, &src.width, &src.height);
  if (SDL_LockTexture(texture, nullptr, &pixels, &src.pitch) != 0) return false;
  src.pixels = static_cast<const uint8_t*>(pixels);
  const SDL_Rect clip{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.width),
                      static_cast<int>(view_.height)};
  const bool drawn = StretchOpaqueQuad(src, target_, clip, xyA, xyB, uvA, uvB);
  SDL_UnlockTexture(texture);
  return drawn;
}

// The batch's triangles drawn by our blitter, after what SDL has queued;
// a triangle it does not take is drawn by SDL in its place.
void DrawContext::FlushOwnTriangles() {
  auto* tex = static_cast<SDL_Texture*>(batchTexture_);
  SDL_RenderFlush(renderer_);
  TexelSource src;
  void* pixels = nullptr;
  SDL_QueryTexture(tex, &src.format, nullptr, &src.width, &src.height);
  bool locked = SDL_LockTexture(tex, nullptr, &pixels, &src.pitch) == 0;
  src.pixels = static_cast<const uint8_t*>(pixels);
  const SDL_Rect clip{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.width),
                      static_cast<int>(view_.height)};
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    SDL_Point d[3], s[3];
    for (int k = 0; k < 3; ++k) {
      const int j = indices_[i + k];
      // As SDL turns them into whole pixels and texels.
      d[k] = {static_cast<int>(xy_[j * 2]), static_cast<int>(xy_[j * 2 + 1])};
      s[k] = {static_cast<int>(uvs_[j * 2] * static_cast<float>(src.width)),
              static_cast<int>(uvs_[j * 2 + 1] * static_cast<float>(src.height))};
    }
    const uint8_t* c = colors_.data() + indices_[i] * 4;
    if (locked && BlitTexelTriangle(src, target_, clip, d, s, {c[0], c[1], c[2], c[3]}, !batchOpaque_)) continue;
    if (locked) SDL_UnlockTexture(tex);
    locked = false;
    SDL_RenderGeometryRaw(renderer_, tex, xy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(colors_.data()),
                          4, uvs_.data(), 2 * sizeof(float), static_cast<int>(xy_.size() / 2), indices_.data() + i, 3,
                          sizeof(int));
    SDL_RenderFlush(renderer_);
  }
  if (locked) SDL_UnlockTexture(tex);
}

void DrawContext::Flush() {
  if (!indices_.empty()) {
    auto* tex = static_cast<SDL_Texture*>(batchTexture_);
    if (tex) SDL_SetTextureBlendMode(tex, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (batchOwn_)
      FlushOwnTriangles();
    else
      SDL_RenderGeometryRaw(renderer_, tex, xy_.data(), 2 * sizeof(float),
                            reinterpret_cast<const SDL_Color*>(colors_.data()), 4, tex ? uvs_.data() : nullptr,
                            2 * sizeof(float), static_cast<int>(xy_.size() / 2), indices_.data(),
                            static_cast<int>(indices_.size()), sizeof(int));
    ++batches_;
  }
  xy_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  batchOwn_ = false;
}

}  // namespace bq
