/*
 * Keeps a sorted list of overlapping trigger pairs and turns its changes into events. Update
 * collects the present overlaps into next_, compares them with current_ from the previous call,
 * queues the events and swaps the lists. Remove and Forget take a collider out between updates,
 * with and without exit events.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>

#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/contact_events.h"
#include "platform/physics/physics_world.h"

namespace bq {

namespace {

class OverlapFinder : public b2QueryCallback {
 public:
  OverlapFinder(PhysicsWorld& w, Collider2D* c, b2Fixture* f, int child, std::vector<TriggerTracker::Pair>& out)
      : world_(w), self_(c), fixture_(f), child_(child), out_(out) {}

  bool ReportFixture(b2Fixture* g) override {
    Collider2D* other = PhysicsWorld::ColliderOf(g);
    b2Body* a = fixture_->GetBody();
    b2Body* b = g->GetBody();
    // Returning true lets the query go on to the next fixture; false would end it here.
    if (!other || other == self_ || a == b || !other->IsAlive()) return true;
    if (a->GetType() == b2_staticBody && b->GetType() == b2_staticBody) return true;
    if (!world_.LayersCollide(self_->entity().layer, other->entity().layer)) return true;
    for (int k = 0; k < g->GetShape()->GetChildCount(); ++k) {
      if (!b2TestOverlap(fixture_->GetShape(), child_, g->GetShape(), k, a->GetTransform(), b->GetTransform())) continue;
      // Ordering by registration makes two triggers that find each other produce equal pairs,
      // which Update can then merge.
      uint32_t x = self_->order(), y = other->order();
      out_.push_back(x < y ? TriggerTracker::Pair{x, y, self_, other} : TriggerTracker::Pair{y, x, other, self_});
      break;
    }
    return true;
  }

 private:
  PhysicsWorld& world_;
  Collider2D* self_;
  b2Fixture* fixture_;
  int child_;
  std::vector<TriggerTracker::Pair>& out_;
};

}  // namespace

void TriggerTracker::Update(PhysicsWorld& world, ContactEvents& events) {
  next_.clear();
  for (Collider2D* c : world.colliders_) {
    if (!c->isTrigger || !c->IsAlive()) continue;
    for (b2Fixture* f : c->fixtures_) {
      if (!f->GetBody()->IsEnabled()) continue;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
        OverlapFinder finder(world, c, f, child, next_);
        world.b2().QueryAABB(&finder, box);
      }
    }
  }
  // A pair can turn up several times, through several fixtures or from both sides. Sorting puts
  // repeats together for unique and gives the merge below its order.
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  size_t i = 0, j = 0;
  while (i < current_.size() || j < next_.size()) {
    // Walks both sorted lists together. With old pairs 1-2, 1-3 and new pairs 1-3, 2-4, it queues
    // exit for 1-2, stay for 1-3, then enter and stay for 2-4.
    if (j == next_.size() || (i < current_.size() && current_[i] < next_[j])) {
      events.QueueTrigger(ContactEvents::Kind::TriggerExit, current_[i].a, current_[i].b);
      ++i;
    } else {
      bool entered = i == current_.size() || next_[j] < current_[i];
      if (entered) events.QueueTrigger(ContactEvents::Kind::TriggerEnter, next_[j].a, next_[j].b);
      else ++i;
      events.QueueTrigger(ContactEvents::Kind::TriggerStay, next_[j].a, next_[j].b);
      ++j;
    }
  }
  current_.swap(next_);
}

void TriggerTracker::Remove(Collider2D* c, ContactEvents& events) {
  for (const Pair& p : current_)
    if (p.a == c || p.b == c) events.QueueTrigger(ContactEvents::Kind::TriggerExit, p.a, p.b);
  // Comes after the exits are queued, as it erases the pairs they are read from. The next Update
  // then has no old pair to end a second time.
  Forget(c);
}

void TriggerTracker::Forget(Collider2D* c) {
  std::erase_if(current_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

}  // namespace bq
