/*
 * Mirrors the entity once at start by negating flagged axes of its scale.
 */
#include "pieces/blade_bot.h"

#include "core/game_random.h"
#include "platform/engine/entity.h"
#include "platform/render/sprite_renderer.h"

void BladeBot::Describe(bq::TypeBuilder<BladeBot>& t) {
  t.Field("flipX", &BladeBot::flipX);
  t.Field("flipY", &BladeBot::flipY);
  t.Field("flipZ", &BladeBot::flipZ);
  t.Field("disableParentSpriteRenderer", &BladeBot::disableParentSpriteRenderer);
}

void BladeBot::Start() {
  bq::Vec3 s = entity().localScale();
  // Each flagged axis makes its own draw, so X and Z flip independently: (2, 1, 1) may become (-2,
  // 1, 1). An unflagged axis uses up no random number.
  auto maybeFlip = [](bool flag, float& v) {
    if (flag && GameRandom::Value() <= 0.5f) v = -v;
  };
  maybeFlip(flipX, s.x);
  maybeFlip(flipY, s.y);
  maybeFlip(flipZ, s.z);
  entity().SetLocalScale(s);
  if (disableParentSpriteRenderer && entity().parent())
    if (auto* r = entity().parent()->GetComponent<bq::SpriteRenderer>()) r->SetEnabled(false);
}
