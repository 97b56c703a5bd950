#include "platform/ui/ui_root.h"

#include "platform/engine/entity.h"
#include "platform/render/camera.h"

namespace bq {

void UIRoot::Describe(TypeBuilder<UIRoot>& t) { t.Field("manualHeight", &UIRoot::manualHeight); }

Camera* UIRoot::FindCamera() const {
  Camera* best = nullptr;
  for (Camera* c : Camera::allCameras())  // in order of depth
    if (c->cullingMask & static_cast<int>(layers::Mask(entity().layer))) best = c;
  return best;
}

void UIRoot::Refresh() {
  if (manualHeight <= 0) manualHeight = 1080;
  float aspect = 16.f / 9.f;
  Camera* cam = FindCamera();
  if (cam) {
    float a = cam->aspect();
    if (a > 0) aspect = a;
    // Fit the reference height to the camera's view.
    float s = 2 * cam->orthographicSize / manualHeight;
    Vec3 cur = entity().localScale();
    if (s > 0 && !(cur == Vec3{s, s, s})) entity().SetLocalScale({s, s, s});
  }
  visibleWidth_ = manualHeight * aspect;
}

UIRoot* UIRoot::Of(const Entity& e) {
  for (const Entity* p = &e; p; p = p->parent())
    if (auto* r = p->GetComponent<UIRoot>()) return r;
  return nullptr;
}

}  // namespace bq
