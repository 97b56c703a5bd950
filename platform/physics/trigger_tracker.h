#pragma once
// Internal: finds every overlap of a trigger collider with another collider
// each step, by AABB query and exact shape test, for every pair of bodies
// (Box2D makes no contact between two non-dynamic bodies, and triggers must
// report those too). Compares with the last step to queue enter, stay and
// exit notifications.
#include <cstdint>
#include <vector>

namespace bq {

class Collider2D;
class ContactEvents;
class PhysicsWorld;

class TriggerTracker {
 public:
  struct Pair {
    uint32_t lo, hi;  // registration orders, lo < hi
    Collider2D* a;    // the collider with order lo
    Collider2D* b;
    bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
  };

  void Update(PhysicsWorld& world, ContactEvents& events);
  /// A collider leaves the simulation: its pairs end with an exit.
  void Remove(Collider2D* c, ContactEvents& events);
  /// Drops every pointer to `c` without notifying (teardown).
  void Forget(Collider2D* c);
  const std::vector<Pair>& pairs() const { return current_; }

 private:
  std::vector<Pair> current_, next_;
};

}  // namespace bq
