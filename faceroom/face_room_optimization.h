#pragma once
// Swaps the costly box outlines of the face room (a grid of offset copies
// per widget) for two plain outlines each, once, on its first frame.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Outline;
}

class FaceRoomOptimization : public bq::Component {
 public:
  /// The outline added last.
  bq::Ref<bq::Outline> addOutlineEffect;

  static void Describe(bq::TypeBuilder<FaceRoomOptimization>& t);
  void Start() override;
  /// Replaces every box outline in this entity's hierarchy (inactive parts too).
  void ReplaceBoxOutlines();
};
