#include "pieces/portal.h"

#include "core/effect_controller.h"
#include "core/game_master.h"
#include "core/sound_controller.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

void Portal::Describe(bq::TypeBuilder<Portal>& t) {
  t.Field("portalLink", &Portal::portalLink);
  t.Field("dontUseOffsets", &Portal::dontUseOffsets);
  t.Field("removeVelocityOnExit", &Portal::removeVelocityOnExit);
}

void Portal::Awake() {
  // The sprites only show the portal and its exit while a level is authored.
  if (auto* sr = entity().GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  if (!portalLink) return;
  if (auto* sr = portalLink->GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  // The exit moves, turns and dies with the portal's group.
  if (bq::Entity* parent = entity().parent()) portalLink->SetParent(parent, true);
}

void Portal::OnTriggerEnter2D(bq::Collider2D& other) {
  if (!portalLink) return;
  bq::Entity& obj = other.entity();
  if (obj.name != string_Saw) return;
  StartRoutine(DoPortal(&obj));
}

bq::Routine Portal::DoPortal(bq::Ref<bq::Entity> saw) {
  // Taken from saw to portal, so a saw entering left of centre leaves right of the exit.
  bq::Vec3 offset = dontUseOffsets ? bq::Vec3{} : entity().position() - saw->position();
  auto* body = saw->GetComponent<bq::Rigidbody2D>();
  velocity_ = body ? body->velocity() : bq::Vec2{};
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(string_snd_portal_enter, -1);
  EffectController::CreateEffect(string_Effect_PortalTeleport, saw->position(), false, 2);
  saw->SetActive(false);

  co_await bq::Seconds(kExitEffectDelay);
  if (!saw || !portalLink) co_return;
  if (GameMaster::Sound) GameMaster::Sound->PlaySound(string_snd_portal_exit, -1);
  EffectController::CreateEffect(string_Effect_PortalTeleport, portalLink->position() + offset, false, 2);

  co_await bq::Seconds(kReturnDelay);
  if (!saw || !portalLink) co_return;
  bq::Vec3 exit = portalLink->position() + offset;
  saw->SetPosition(exit);
  saw->SetActive(true);
  if (auto* rb = saw->GetComponent<bq::Rigidbody2D>()) {
    rb->SetPosition({exit.x, exit.y});
    rb->SetVelocity(removeVelocityOnExit ? bq::Vec2{} : velocity_);
  }
}
