/*
 * Spreads the menu's strip of screens to fit the window. Start records the authored layout once,
 * and Apply, run at the end of Start and again in every LateUpdate, works out positions and sizes
 * from those records, so repeated runs do not drift. Strip positions are in the root's local
 * units, while step_ is the same distance in world units for the camera.
 */
#include "frontend/menu_page_spacing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/entity.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

void MenuPageSpacing::Describe(bq::TypeBuilder<MenuPageSpacing>& t) {
  t.Field("pageWidth", &MenuPageSpacing::pageWidth);
  t.Field("root", &MenuPageSpacing::root);
  t.Field("camera", &MenuPageSpacing::camera);
  t.Field("pages", &MenuPageSpacing::pages);
  t.Field("backgrounds", &MenuPageSpacing::backgrounds);
  t.Field("fixedInWorld", &MenuPageSpacing::fixedInWorld);
}

// Slots are kept as multiples of pageWidth: a page authored at x 4320 with a width of 2160 gets
// slot 2. A null reference still pushes a placeholder, because Apply pairs the lists by index.
void MenuPageSpacing::Start() {
  if (pageWidth <= 0) pageWidth = 2160;
  spacing_ = pageWidth;
  for (auto& p : pages) slots_.push_back(p ? p->localPosition().x / pageWidth : 0.f);
  for (auto& b : backgrounds) naturalSizes_.push_back(b ? bq::Vec2{b->width, b->height} : bq::Vec2{});
  for (auto& f : fixedInWorld) fixedX_.push_back(f ? f->localPosition().x : 0.f);
  step_ = root ? pageWidth * root->entity().localScale().x : pageWidth;
  Apply();
}

// After the frame's tweens and the interface's own refresh, before drawing.
void MenuPageSpacing::LateUpdate() { Apply(); }

void MenuPageSpacing::Apply() {
  if (!root) return;
  root->Refresh();
  const float visibleW = root->visibleWidth(), visibleH = root->visibleHeight();
  const float scale = root->entity().localScale().x;
  const float spacing = std::max(pageWidth, std::ceil(visibleW));
  if (const float step = spacing * scale; step != step_ && step > 0) {
    if (camera) {
      // A slide under way ends where it was going, then the camera keeps to
      // the screen it shows (the face room's side stays put).
      bq::Entity* cam = &camera->entity();
      bq::tween::KillTweensOf(cam, true);
      bq::Vec3 p = cam->position();
      // The camera keeps its share of the strip: at twice the old step it lands at twice the new
      // one. An x of zero or below is left alone.
      if (p.x > 0 && step_ > 0) cam->SetPosition({p.x / step_ * step, p.y, p.z});
    }
    step_ = step;
  }
  for (size_t i = 0; i < fixedInWorld.size(); ++i) {
    if (!fixedInWorld[i] || scale <= 0) continue;
    bq::Vec3 p = fixedInWorld[i]->localPosition();
    // Dividing by the root's scale cancels it out: an authored 3000 at scale 0.5 becomes local
    // 6000, again 3000 in the world.
    if (p.x != fixedX_[i] / scale) fixedInWorld[i]->SetLocalPosition({fixedX_[i] / scale, p.y, p.z});
  }
  if (spacing != spacing_) {
    spacing_ = spacing;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (!pages[i]) continue;
      bq::Vec3 p = pages[i]->localPosition();
      pages[i]->SetLocalPosition({slots_[i] * spacing_, p.y, p.z});
    }
  }
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    bq::UISprite* b = backgrounds[i].get();
    bq::Vec2 natural = naturalSizes_[i];
    if (!b || natural.x <= 0 || natural.y <= 0) continue;
    b->width = spacing_;
    b->height = visibleH;
    // Art of 2160 x 1080 on a 2700 x 1080 screen needs scale 1.25. Then fw is 1 and fh is 1080 /
    // 1350 = 0.8, so the crop starts at 0 and 0.1, centred.
    float scale = std::max({1.f, spacing_ / natural.x, visibleH / natural.y});
    float fw = spacing_ / (natural.x * scale), fh = visibleH / (natural.y * scale);
    b->crop = {(1 - fw) / 2, (1 - fh) / 2, fw, fh};
  }
}
