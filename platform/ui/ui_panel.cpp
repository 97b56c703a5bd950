/*
 * Computes a panel's inherited fade by multiplying its own alpha with those of the enabled widgets
 * and panels above it.
 */
#include "platform/ui/ui_panel.h"

#include "platform/engine/entity.h"
#include "platform/ui/widget.h"

namespace bq {

void UIPanel::Describe(TypeBuilder<UIPanel>& t) {
  t.Field("alpha", &UIPanel::alpha_);
  t.Field("depth", &UIPanel::depth);
}

float UIPanel::finalAlpha() const {
  float a = alpha_;
  // Starts at the parent, so a widget on the panel's own entity does not count.
  for (const Entity* e = entity().parent(); e; e = e->parent()) {
    if (auto* w = e->GetComponent<Widget>(); w && w->enabled()) a *= w->color.a * w->tint().a;
    if (auto* p = e->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha();
  }
  return a;
}

}  // namespace bq
