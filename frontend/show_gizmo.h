#pragma once
// An authoring aid: marks its entity with a small sphere in a scene editor.
// The running game has no editor view, so it draws nothing.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class ShowGizmo : public bq::Component {
 public:
  bq::Color color{1, 0.92f, 0.016f, 1};  // yellow
  float size = 0.1f;

  static void Describe(bq::TypeBuilder<ShowGizmo>& t) {
    t.Field("color", &ShowGizmo::color);
    t.Field("size", &ShowGizmo::size);
  }
};
