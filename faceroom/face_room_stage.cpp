/*
 * Keeps the scenery and the hero preview of the face room in step with the interface. LateUpdate
 * copies the foreground's position to the background and moves the particle holder along with it,
 * while ShowParticles, HideParticles and ZoomPlayer act only when called. Each method does nothing
 * when a reference it depends on is unset.
 */
#include "faceroom/face_room_stage.h"

#include "platform/engine/entity.h"
#include "platform/render/anim/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widget.h"

void FaceRoomStage::Describe(bq::TypeBuilder<FaceRoomStage>& t) {
  t.Field("player", &FaceRoomStage::player);
  t.Field("backgroundRoot", &FaceRoomStage::backgroundRoot);
  t.Field("foregroundRoot", &FaceRoomStage::foregroundRoot);
  t.Field("particleSystemRT", &FaceRoomStage::particleSystemRT);
  t.Field("particleSystemOffsetY", &FaceRoomStage::particleSystemOffsetY);
  t.Field("backgroundParticleSystem", &FaceRoomStage::backgroundParticleSystem);
}

void FaceRoomStage::LateUpdate() {
  if (!backgroundRoot || !foregroundRoot || !particleSystemRT) return;
  const bq::Vec2 fg = foregroundRoot->anchoredPosition();
  // Equal positions end the work here, so a new particleSystemOffsetY takes effect only at the
  // next slide. With the default 200, a foreground at y 50 puts the holder at y 250.
  if (backgroundRoot->anchoredPosition() == fg) return;
  backgroundRoot->SetAnchoredPosition(fg);
  bq::Entity& holder = particleSystemRT->entity();
  const bq::Vec3 p = holder.localPosition();
  holder.SetLocalPosition({p.x, fg.y + particleSystemOffsetY, p.z});
}

void FaceRoomStage::HideParticles() {
  if (backgroundParticleSystem) backgroundParticleSystem->SetActive(false);
}

void FaceRoomStage::ShowParticles() {
  if (!backgroundParticleSystem) return;
  backgroundParticleSystem->SetActive(true);
  if (auto* particles = backgroundParticleSystem->GetComponent<bq::ParticleSystem>()) particles->Play();
}

void FaceRoomStage::ZoomPlayer(bool zoomIn) {
  if (!player) return;
  const float y = zoomIn ? 732.f : 635.f;
  const float s = zoomIn ? 0.725f : 1.f;
  // The tween runs on for 0.75 seconds after this call, so its callbacks hold their own Ref and
  // test it at each use.
  bq::Ref<bq::Widget> p(player.get());
  bq::tween::To<float>(
      player.get(), [p] { return p ? p->anchoredPosition().y : 0.f; },
      [p](float v) {
        if (p) p->SetAnchoredPosition({p->anchoredPosition().x, v});
      },
      y, 0.75f)
      ->SetEase(bq::Ease::Linear)
      ->SetSnapping(true);
  bq::tween::Scale(&player->entity(), bq::Vec3{s, s, s}, 0.75f)->SetEase(bq::Ease::Linear);
}
