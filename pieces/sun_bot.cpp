/*
 * Reduces the parent block to a plain carrier at start, then turns each overlap report into harm.
 * The parent's mover is cached on the way so that Stop can reach it later.
 */
#include "pieces/sun_bot.h"

#include "pieces/box_controller.h"
#include "pieces/saw_controller.h"
#include "pieces/waypoints.h"
#include "platform/engine/entity.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

void SunBot::Describe(bq::TypeBuilder<SunBot>& t) {
  t.Field("damageToInflict", &SunBot::damageToInflict);
  t.Field("damageTimeOut", &SunBot::damageTimeOut);
  t.Message("Stop", &SunBot::Stop);
}

void SunBot::Start() {
  rgBody2d = entity().GetComponent<bq::Rigidbody2D>();
  // A sleeping body would stop the overlap reports while nothing moves.
  if (rgBody2d) {
    rgBody2d->sleepMode = bq::RigidbodySleepMode2D::NeverSleep;
    rgBody2d->WakeUp();
  }
  bq::Entity* parent = entity().parent();
  // Without a parent no mover is cached, and Stop then does nothing.
  if (!parent) return;
  waypoints = parent->GetComponent<Waypoints>();
  if (auto* sr = parent->GetComponent<bq::SpriteRenderer>()) sr->SetEnabled(false);
  // The carrier stops acting as a box: no moves, no turns, no block collider.
  if (auto* box = parent->GetComponent<BoxController>()) box->SetEnabled(false);
  if (auto* collider = parent->GetComponent<bq::BoxCollider2D>()) collider->SetEnabled(false);
}

void SunBot::OnTriggerStay2D(bq::Collider2D& other) {
  bq::Entity& obj = other.entity();
  // The carrier can be reported too; without this check a parent tagged "Box" would be damaged by
  // its own bot.
  if (&obj == entity().parent()) return;
  if (obj.name == string_Saw)
    if (auto* saw = obj.GetComponent<SawController>()) saw->Destroy();
  // No timer is kept here: both values go along with every report.
  if (obj.tag == string_Box)
    if (auto* box = obj.GetComponent<BoxController>()) box->OnDamage(damageToInflict, damageTimeOut);
}

void SunBot::Stop() {
  if (waypoints) waypoints->Stop();
}
