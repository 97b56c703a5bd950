#include "pieces/boom_bot.h"

#include "platform/engine/entity.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

void BoomBot::Describe(bq::TypeBuilder<BoomBot>& t) { t.Field("isKinematic", &BoomBot::isKinematic); }

void BoomBot::Start() { StartRoutine(SetUp()); }

bq::Routine BoomBot::SetUp() {
  if (auto* sr = entity().GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  // By the next frame the box has set its body up; this overrides it.
  co_await bq::NextFrame();
  if (!isKinematic) co_return;
  auto* rb = entity().GetComponent<bq::Rigidbody2D>();
  if (!rb) co_return;
  rb->SetBodyType(bq::RigidbodyType2D::Kinematic);
  // A kinematic body keeps its velocity: without this the bot would go on
  // drifting at the speed gravity gave it during its first dynamic step.
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
}
