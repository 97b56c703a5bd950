#pragma once
// Internal: contact and trigger notifications. Box2D's callbacks only queue
// them; they are delivered after the step, each to every component of the
// entities on both sides (the collider's entity and, if it is another, its
// body's), skipping anything destroyed or deactivated by an earlier one.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace bq {

class Collider2D;
class Entity;

class ContactEvents : public b2ContactListener {
 public:
  enum class Kind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  void QueueTrigger(Kind kind, Collider2D* a, Collider2D* b);
  /// Delivers everything queued so far, and what handlers queue meanwhile.
  void Deliver();
  void Clear() { queue_.clear(); }

 private:
  struct Event {
    Kind kind;
    Ref<Collider2D> a, b;
    Vec2 velocityA, velocityB;
    Vec2 normal;  // from a towards b
    int points = 0;
    Vec2 point[2];
    float separation[2] = {0, 0};
  };
  void DeliverOne(const Event& e);
  void DeliverSide(const Event& e, bool sideA);
  static uint64_t Key(const Collider2D* a, const Collider2D* b);

  std::vector<Event> queue_, delivering_;
  std::unordered_map<uint64_t, int> touching_;  // collider pair -> touching fixture contacts
};

}  // namespace bq
