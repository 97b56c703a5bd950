/*
 * Adds template instances under a parent with a neutral transform and the parent's layer.
 */
#include "platform/ui/ui_tools.h"

#include "platform/engine/engine.h"
#include "platform/engine/template.h"

namespace bq::ui {

Entity* AddChild(Entity& parent, const Template& tmpl) {
  Entity* child = parent.engine().Instantiate(tmpl, &parent);
  if (!child) return nullptr;
  child->SetLocalPosition({0, 0, 0});
  child->SetLocalRotation(Quat::Identity());
  child->SetLocalScale({1, 1, 1});
  // Runs after instantiation, so the template's own layers are overwritten throughout the new
  // subtree.
  SetLayerRecursively(*child, parent.layer);
  return child;
}

void SetLayerRecursively(Entity& e, int layer) {
  e.layer = layer;
  for (Entity* c : e.children()) SetLayerRecursively(*c, layer);
}

}  // namespace bq::ui
