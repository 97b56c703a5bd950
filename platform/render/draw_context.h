#pragma once
// The one path by which everything reaches the screen. The render system
// hands a DrawContext to each Renderable's Draw(), set up for the camera
// being drawn; sprites, lines, particles, animations and widgets all emit
// world-space geometry through it.
//
// Coordinates: positions are world space (y up); texture coordinates are
// normalized with (0, 0) at the texture's lower-left corner. A null texture
// draws flat colour. Colours multiply the texture; alpha blends over what is
// already drawn. Geometry is batched: consecutive draws with the same
// texture go to the renderer as one SDL_RenderGeometry call, so draw in the
// order you want to see and do not worry about call counts. A renderable
// that draws with SDL itself through renderer() calls Flush() first.
//
//   void MyRenderer::Draw(bq::DrawContext& ctx, const bq::Camera&) {
//     ctx.DrawQuad(texture.get(), {0, 0, 1, 1}, DrawMatrix(), {-0.5f, -0.5f, 1, 1}, color);
//   }
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/rect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bq {

class Texture;
class Camera;

struct DrawVertex {
  Vec3 position;  ///< world space
  Vec2 uv;        ///< normalized, lower-left origin
  Color color = Color::White();
};

class DrawContext {
 public:
  /// A context drawing into `renderer` (a render target of `screenWidth` x
  /// `screenHeight` pixels). `serial` identifies the renderer for texture uploads.
  DrawContext(SDL_Renderer* renderer, int serial, int screenWidth, int screenHeight);
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  /// The picture SDL's software renderer draws into (Window::softwareTarget),
  /// which plain translucent rectangles are blended into directly: SDL's own
  /// blended fill takes several times as long.
  void SetSoftwareTarget(SDL_Surface* target) { target_ = target; }
  /// Sets the camera whose view the following draws use (flushes first).
  void BeginCamera(const Camera& camera);
  /// Sends batched geometry to the renderer.
  void Flush();

  /// The two triangles of a quad whose corners are bottom-left, bottom-right,
  /// top-right, top-left: each starts on a vertical edge followed by a
  /// horizontal one, the order SDL's software renderer recognises as an
  /// upright rectangle and draws as a plain copy instead of filling triangles
  /// pixel by pixel (about eight times faster for a sprite).
  static constexpr int kQuadIndices[6] = {3, 0, 1, 3, 1, 2};

  /// A quad with corners bottom-left, bottom-right, top-right, top-left (world
  /// space) showing `uv` of `texture`.
  void DrawQuad(Texture* texture, Rect uv, const std::array<Vec3, 4>& corners, Color color);
  /// The local rectangle `local` transformed by `localToWorld`.
  void DrawQuad(Texture* texture, Rect uv, const Mat4& localToWorld, Rect local, Color color);
  /// Triangles: each three indices into `vertices` make one.
  void DrawTriangles(Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices);

  /// World point to screen pixels (lower-left origin) for the current camera.
  Vec2 WorldToScreen(Vec3 world) const;
  /// Screen pixels per world unit for the current camera.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Geometry calls sent to the renderer so far (for tests and benchmarks).
  int batchesFlushed() const { return batches_; }

 private:
  static bool TextureTurnedQuarter(std::span<const DrawVertex> v, const float* p, int a, int b, int c);
  void SplitAtCentroid(std::span<const DrawVertex> v, size_t base, int a, int b, int c);
  static bool FitsSoftwareBlit(const float* p, const float* uv, int a, int b, int c, int texelW, int texelH);
  static bool SdlCopiesAsRectangle(const float* p, int* topLeft = nullptr, int* bottomRight = nullptr);
  bool OwnFormat(uint32_t format);
  bool StretchesOpaqueQuad(SDL_Texture* texture, std::span<const DrawVertex> v, std::span<const int> indices,
                           uint32_t format);
  SDL_Texture* ShownPartRaster(Texture* texture, std::span<const DrawVertex> v, std::span<const int> indices,
                               bool& coming);
  bool CutQuadToView(SDL_Texture* texture, std::span<const DrawVertex> v, std::span<const int> indices,
                     std::array<DrawVertex, 4>& cut);
  void EmitCut(int a, int b, int c, int depth);
  bool CoversAQuarterOfTheView() const;
  bool BlendRectIntoTarget(std::span<const DrawVertex> v, std::span<const int> indices);
  bool BlitsTurnedQuad(std::span<const DrawVertex> v, std::span<const int> indices, int texelW, int texelH) const;
  void FlushOwnTriangles();

  SDL_Renderer* renderer_;
  int serial_;
  int screenW_, screenH_;
  Rect view_;  // the current camera's view in SDL pixels (top-left origin)
  // World to SDL pixel mapping of the current camera (2D affine).
  // sdlX = m00 x + m01 y + m0z z + m02, sdlY likewise with row 1.
  float m00_ = 1, m01_ = 0, m02_ = 0, m10_ = 0, m11_ = 1, m12_ = 0, m0z_ = 0, m1z_ = 0;
  float pixelsPerUnit_ = 1;
  void* batchTexture_ = nullptr;  // SDL_Texture* of the pending batch (null: flat colour)
  bool batchOpaque_ = false;      // the pending batch copies over what is drawn (no blending)
  bool batchOwn_ = false;         // the pending batch is drawn by our own triangle blitter
  std::array<DrawVertex, 4> partQuad_;  // a quad drawn from the raster of its part on screen
  std::array<DrawVertex, 4> flat_;  // a quad of a one-colour texture, as flat colour
  std::vector<float> scratch_;  // this draw's screen positions
  std::vector<float> xy_;
  std::vector<float> uvs_;
  std::vector<uint8_t> colors_;
  std::vector<int> indices_;
  int batches_ = 0;
  bool software_ = false;   // SDL's software renderer draws the triangles
  bool ownTriangles_ = false;  // turned quads may be drawn by our own blitter (texel_triangle.h)
  uint32_t ownFormat_ = 0;      // the last texture format asked of it, and whether it takes it
  bool ownFormatFits_ = false;
  SDL_Surface* target_ = nullptr;
  int texelW_ = 0, texelH_ = 0;  // pixel size of the pending batch's uploaded texture
};

}  // namespace bq
