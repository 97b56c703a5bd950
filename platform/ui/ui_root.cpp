/*
 * Fits an interface to its camera: the camera's aspect gives the visible size in reference pixels,
 * and the root's scale then maps that height onto the view.
 */
#include "platform/ui/ui_root.h"

#include "platform/engine/entity.h"
#include "platform/render/camera.h"

namespace bq {

void UIRoot::Describe(TypeBuilder<UIRoot>& t) {
  t.Field("manualHeight", &UIRoot::manualHeight);
  t.Field("minimumWidth", &UIRoot::minimumWidth);
}

Camera* UIRoot::FindCamera() const {
  Camera* best = nullptr;
  // The last match wins, which is the camera of highest depth.
  for (Camera* c : Camera::allCameras())  // in order of depth
    if (c->cullingMask & static_cast<int>(layers::Mask(entity().layer))) best = c;
  return best;
}

void UIRoot::Refresh() {
  if (manualHeight <= 0) manualHeight = 1080;
  float aspect = 16.f / 9.f;
  Camera* cam = FindCamera();
  if (cam && cam->aspect() > 0) aspect = cam->aspect();
  visibleHeight_ = manualHeight;
  // At aspect 1.25 and height 1080 the width is 1350; a minimum of 1440 raises the height to 1152.
  if (minimumWidth > 0 && manualHeight * aspect < minimumWidth) visibleHeight_ = minimumWidth / aspect;
  visibleWidth_ = visibleHeight_ * aspect;
  if (cam) {
    // Fit the visible height to the camera's view; a root inside another
    // one is already scaled by it.
    const bool nested = entity().parent() && Of(*entity().parent());
    float s = nested ? 1.f : 2 * cam->orthographicSize / visibleHeight_;
    Vec3 cur = entity().localScale();
    // Writes the transform only on a change, and never a zero or negative scale.
    if (s > 0 && !(cur == Vec3{s, s, s})) entity().SetLocalScale({s, s, s});
  }
}

UIRoot* UIRoot::Of(const Entity& e) {
  for (const Entity* p = &e; p; p = p->parent())
    if (auto* r = p->GetComponent<UIRoot>()) return r;
  return nullptr;
}

}  // namespace bq
