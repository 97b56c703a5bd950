#pragma once
// What the face room's screens slide over: the background follows the
// sliding foreground (with the sparkles at a fixed offset above it), the
// sparkles start afresh when the room opens, and the hero preview zooms in
// on the head for the hair screens.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Entity;
class Widget;
}  // namespace bq

class FaceRoomStage : public bq::Component {
 public:
  /// The hero preview.
  bq::Ref<bq::Widget> player;
  bq::Ref<bq::Widget> backgroundRoot, foregroundRoot, particleSystemRT;
  float particleSystemOffsetY = 200;
  bq::Ref<bq::Entity> backgroundParticleSystem;

  static void Describe(bq::TypeBuilder<FaceRoomStage>& t);
  void LateUpdate() override;

  /// Hides the sparkles; ShowParticles (a frame later) starts them anew.
  void HideParticles();
  void ShowParticles();
  /// Moves the hero preview to its close-up (hair screens) or its full view.
  void ZoomPlayer(bool zoomIn);
};
