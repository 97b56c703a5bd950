#pragma once
// A portal: a trigger area that takes a saw in and, after a short pause,
// puts it out at the linked exit point, with its speed kept or cleared.
// Only entities named "Saw" pass; every other body ignores portals.
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class Portal : public bq::Component {
 public:
  /// The exit point; a portal without one lets nothing through.
  bq::Ref<bq::Entity> portalLink;
  /// The saw comes out exactly at the exit point; when false it keeps its
  /// offset from the entry, mirrored, so it carries on through.
  bool dontUseOffsets = true;
  /// The saw comes out at rest; when false with the velocity it went in with.
  bool removeVelocityOnExit = false;

  static constexpr const char* string_Saw = "Saw";
  static constexpr const char* string_snd_portal_enter = "snd_portal_enter";
  static constexpr const char* string_snd_portal_exit = "snd_portal_exit";
  static constexpr const char* string_Effect_PortalTeleport = "Effect_PortalTeleport";
  /// Seconds between the saw vanishing and the exit effect, and from there to its return.
  static constexpr float kExitEffectDelay = 0.8f;
  static constexpr float kReturnDelay = 0.2f;

  static void Describe(bq::TypeBuilder<Portal>& t);

  void Awake() override;
  void OnTriggerEnter2D(bq::Collider2D& other) override;

  /// The velocity of the last saw that entered. It belongs to the portal, not
  /// to one passage: a second saw entering before the first has come out
  /// overwrites it, and both leave with the second one's velocity.
  bq::Vec2 velocity() const { return velocity_; }

 private:
  bq::Routine DoPortal(bq::Ref<bq::Entity> saw);

  bq::Vec2 velocity_;
};
