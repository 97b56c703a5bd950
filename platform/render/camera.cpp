/*
 * Finds the cameras in use and converts points between screen pixels, viewport coordinates (0 to 1
 * across the camera's rectangle) and the world. A camera is in the render registry from
 * construction to destruction, and the static lookups filter that list. Screen conversions go
 * through the viewport ones, so the projection itself is written once in each direction.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/render/render_registry.h"
#include "platform/render/screen.h"

namespace bq {
namespace {

// Registration happens in the constructor, so a listed camera may have no entity yet; that test
// must come first. While an engine is current, cameras of other engines are left out.
bool Usable(const Camera* c) {
  if (!c->entityPtr() || !c->IsActiveAndEnabled()) return false;
  return !Engine::HasCurrent() || &c->entity().engine() == &Engine::Current();
}

}  // namespace

Camera::Camera() : serial_(render_registry::NextSerial()) { render_registry::Add(this); }

Camera::~Camera() { render_registry::Remove(this); }

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("depth", &Camera::depth);
  t.Field("cullingMask", &Camera::cullingMask);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("rect", &Camera::rect);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::main() {
  for (Camera* c : render_registry::Cameras())
    if (Usable(c) && c->entity().tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : render_registry::Cameras())
    if (Usable(c)) out.push_back(c);
  // The stable sort keeps registry order among cameras of equal depth.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float x0 = mathf::Clamp01(rect.x), y0 = mathf::Clamp01(rect.y);
  float x1 = mathf::Clamp01(rect.x + rect.width), y1 = mathf::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

// orthographicSize is half the visible height: 720 pixels at size 5 give 72 pixels per unit.
float Camera::pixelsPerUnit() const {
  return orthographicSize != 0 ? pixelRect().height / (2 * orthographicSize) : 0.f;
}

// The projection is parallel, so z moves the point along the camera's forward axis without
// affecting the other two. At size 5 and aspect 2, v.x = 1 lies 10 units right of the centre.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const Entity& e = entity();
  Quat q = e.rotation();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return e.position() + q.Rotate({1, 0, 0}) * ((v.x - 0.5f) * 2 * halfW) + q.Rotate({0, 1, 0}) * ((v.y - 0.5f) * 2 * halfH) +
         q.Rotate({0, 0, 1}) * v.z;
}

// Inverse of ViewportToWorldPoint, by projecting onto the camera's axes. A view of zero size gives
// the centre, 0.5, instead of dividing by zero.
Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const Entity& e = entity();
  Quat q = e.rotation();
  Vec3 d = w - e.position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  float vx = halfW != 0 ? Vec3::Dot(d, q.Rotate({1, 0, 0})) / (2 * halfW) + 0.5f : 0.5f;
  float vy = halfH != 0 ? Vec3::Dot(d, q.Rotate({0, 1, 0})) / (2 * halfH) + 0.5f : 0.5f;
  return {vx, vy, Vec3::Dot(d, q.Rotate({0, 0, 1}))};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Rect r = pixelRect();
  Vec3 v{r.width > 0 ? (s.x - r.x) / r.width : 0.5f, r.height > 0 ? (s.y - r.y) / r.height : 0.5f, s.z};
  return ViewportToWorldPoint(v);
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Rect r = pixelRect();
  Vec3 v = WorldToViewportPoint(w);
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return {origin, entity().rotation().Rotate({0, 0, 1})};
}

// All four corners are needed because a rolled camera can have its extremes at any of them: a
// square view of size 5 turned by 45 degrees needs a box about 14.1 wide, not 10.
Rect Camera::WorldBounds() const {
  Vec3 a = ViewportToWorldPoint({0, 0, 0}), b = ViewportToWorldPoint({1, 1, 0});
  Vec3 c = ViewportToWorldPoint({1, 0, 0}), d = ViewportToWorldPoint({0, 1, 0});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace bq
