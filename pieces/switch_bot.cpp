/*
 * Looks up its animation and hides the block sprite at start, then waits for the named message to
 * change the animation.
 */
#include "pieces/switch_bot.h"

#include "platform/engine/entity.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"

void SwitchBot::Describe(bq::TypeBuilder<SwitchBot>& t) {
  t.Field("disableParentSpriteRenderer", &SwitchBot::disableParentSpriteRenderer);
  t.Message(string_RunSwitch, &SwitchBot::RunSwitch);
}

void SwitchBot::Start() {
  skeletalAnimation = entity().GetComponent<bq::SkeletonAnimation>();
  if (!disableParentSpriteRenderer) return;
  bq::Entity* parent = entity().parent();
  // Either level may be absent, for instance when the parent is a root entity; then nothing is
  // hidden.
  bq::Entity* grandparent = parent ? parent->parent() : nullptr;
  if (!grandparent) return;
  if (auto* sr = grandparent->GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
}

// A message that arrives before Start finds no animation and is ignored.
void SwitchBot::RunSwitch() {
  if (skeletalAnimation) skeletalAnimation->SetAnimation(0, string_IdleSwitchDown, true);
}
