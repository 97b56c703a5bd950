#include "pieces/star.h"

#include "core/effect_controller.h"
#include "core/game_random.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"

void Star::Describe(bq::TypeBuilder<Star>& t) {
  t.Field("anim", &Star::anim);
  t.Field("destroyEffect", &Star::destroyEffect);
}

void Star::Start() {
  // The parent's sprite only shows the star while a level is authored.
  if (bq::Entity* parent = entity().parent())
    if (auto* r = parent->GetComponent<bq::SpriteRenderer>()) r->SetEnabled(false);
  if (anim) anim->timeScale = GameRandom::Range(1.f, 1.2f);
  gamePlayRoot = entity().engine().Find(string_GamePlayRoot);
}

void Star::OnDestroy() {
  // When the play field itself is going away, no burst is wanted.
  if (!destroyEffect || !gamePlayRoot) return;
  EffectController::CreateEffect(destroyEffect, entity().position(), false, 2);
}
