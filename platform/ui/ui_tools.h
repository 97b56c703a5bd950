#pragma once
// Helpers for building interfaces from code.
#include "platform/engine/entity.h"

namespace bq {

class Template;

namespace ui {

/// Instantiates `tmpl` as a child of `parent` at the parent's origin (local
/// position zero, no rotation, scale one); the child and everything under it
/// take the parent's layer. nullptr (logged) when the template is bad.
Entity* AddChild(Entity& parent, const Template& tmpl);
/// Gives `e` and every entity under it the layer.
void SetLayerRecursively(Entity& e, int layer);

}  // namespace ui
}  // namespace bq
