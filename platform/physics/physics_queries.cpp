// Ray casts and overlap queries of PhysicsWorld. Results go into the
// caller's buffers; nothing is allocated.
#include <algorithm>

#include "platform/engine/entity.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_world.h"

namespace bq {

namespace {

// Inserts into a buffer kept sorted by `less`, one entry per collider (the
// least is kept); entries past the buffer's end are dropped.
template <class T, class Less, class ColliderOfT>
int InsertSorted(std::span<T> out, int count, const T& item, Less less, ColliderOfT colliderOf) {
  // A collider can reach this function several times, once for each of its fixtures, so an earlier
  // entry for the same collider is looked up first. The new item replaces it when it sorts lower,
  // otherwise the buffer stays as it is.
  for (int i = 0; i < count; ++i)
    if (colliderOf(out[static_cast<size_t>(i)]) == colliderOf(item)) {
      if (!less(item, out[static_cast<size_t>(i)])) return count;
      std::move(out.begin() + i + 1, out.begin() + count, out.begin() + i);  // take it out, insert again below
      --count;
      break;
    }
  int n = static_cast<int>(out.size());
  int at = count;
  while (at > 0 && less(item, out[static_cast<size_t>(at - 1)])) --at;
  // The buffer is full of lesser entries, or has no room at all, so the item is dropped. This also
  // covers an empty span.
  if (at >= n) return count;
  // In a full buffer the shift overwrites the last entry. With two slots holding distances 3 and
  // 5, inserting 4 gives at = 1 and last = 1: nothing is shifted, 4 replaces 5 and the count stays
  // 2.
  int last = std::min(count, n - 1);
  for (int i = last; i > at; --i) out[static_cast<size_t>(i)] = out[static_cast<size_t>(i - 1)];
  out[static_cast<size_t>(at)] = item;
  return std::min(count + 1, n);
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(PhysicsWorld& w, uint32_t mask, b2Vec2 dir, float length, std::span<RaycastHit2D> out)
      : world_(w), mask_(mask), dir_(dir), length_(length), out_(out) {}

  // Box2D calls this for fixtures along the ray in no useful order, so sorting and limiting are
  // left to InsertSorted. Returning -1 makes Box2D ignore the fixture and go on.
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!world_.Queryable(f, mask_)) return -1;
    float distance = fraction * length_;
    if (f->GetType() == b2Shape::e_polygon) {
      // Box2D casts against the polygon's core; the surface is its skin radius further out.
      float r = f->GetShape()->m_radius, facing = -b2Dot(dir_, normal);
      // Crossing a skin of thickness r at an angle takes r / facing along the ray: r when head-on,
      // nearly 2r as facing falls to 0.5. From there on the correction is held at 2r, since it
      // would grow without bound at grazing angles. The lower limit of 0 covers a ray that starts
      // within the skin.
      distance = std::max(0.f, distance - (facing > 0.5f ? r / facing : 2 * r));
    }
    (void)point;
    RaycastHit2D hit;
    hit.collider = PhysicsWorld::ColliderOf(f);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.distance = distance;
    hit.fraction = distance / length_;
    hit.normal = {normal.x, normal.y};
    // The point is computed from the corrected distance, so that point, distance and fraction
    // agree; Box2D's own point lies on the uncorrected core.
    hit.point = {origin.x + dir_.x * distance, origin.y + dir_.y * distance};
    count = InsertSorted(out_, count, hit, [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; },
                         [](const RaycastHit2D& h) { return h.collider; });
    return 1;  // keep going: the skin correction can reorder nearby hits
  }

  // Must be set after construction and before the cast, as hit points are measured from it.
  b2Vec2 origin;
  int count = 0;

 private:
  PhysicsWorld& world_;
  uint32_t mask_;
  b2Vec2 dir_;
  float length_;
  std::span<RaycastHit2D> out_;
};

// Fixtures whose shape overlaps a probe shape (a circle, or a point as a circle of radius 0).
template <class Emit>
class OverlapCollector : public b2QueryCallback {
 public:
  OverlapCollector(PhysicsWorld& w, uint32_t mask, const b2Shape& probe, Emit emit)
      : world_(w), mask_(mask), probe_(probe), emit_(emit) {}
  // Box2D selects candidates by bounding box alone, so the exact shape test is done here.
  // Returning true continues the search. A shape with several children, such as a chain, is
  // emitted at most once per call, but Box2D may call again for another child; InsertSorted
  // removes such repeats.
  bool ReportFixture(b2Fixture* f) override {
    if (!world_.Queryable(f, mask_)) return true;
    b2Transform identity;
    identity.SetIdentity();
    for (int k = 0; k < f->GetShape()->GetChildCount(); ++k)
      if (b2TestOverlap(&probe_, 0, f->GetShape(), k, identity, f->GetBody()->GetTransform())) {
        emit_(PhysicsWorld::ColliderOf(f));
        break;
      }
    return true;
  }

 private:
  PhysicsWorld& world_;
  uint32_t mask_;
  const b2Shape& probe_;
  Emit emit_;
};

// Passes each overlapping collider to `emit`, unsorted and possibly repeated. A negative radius
// counts as 0, which makes the probe a point. The collector stores a copy of `emit`, so callers
// must capture their counter by reference.
template <class Emit>
void QueryCircle(PhysicsWorld& w, Vec2 center, float radius, uint32_t mask, Emit emit) {
  b2CircleShape probe;
  probe.m_p = {center.x, center.y};
  probe.m_radius = std::max(0.f, radius);
  b2AABB box;
  box.lowerBound = {center.x - probe.m_radius - b2_epsilon, center.y - probe.m_radius - b2_epsilon};
  box.upperBound = {center.x + probe.m_radius + b2_epsilon, center.y + probe.m_radius + b2_epsilon};
  OverlapCollector<Emit> collector(w, mask, probe, emit);
  w.b2().QueryAABB(&collector, box);
}

// Order numbers are given out at a collider's first registration and kept afterwards, so results
// don't depend on Box2D's tree traversal.
bool ByOrder(Collider2D* a, Collider2D* b) { return a->order() < b->order(); }

}  // namespace

// A fixture whose user data was cleared by Forget has no collider and is skipped. The layer
// selects one mask bit: with mask 0x20 only layer 5 passes.
bool PhysicsWorld::Queryable(const b2Fixture* f, uint32_t mask) const {
  Collider2D* c = ColliderOf(f);
  return c && c->IsAlive() && c->registered_ && ((mask >> (c->entity().layer & 31)) & 1u) &&
         (queriesHitTriggers || !c->isTrigger);
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::span<RaycastHit2D> out) {
  // Builds the fixtures of colliders enabled since the last flush. Moved transforms are not picked
  // up here; they wait for the next step.
  Flush(false);
  if (out.empty()) return 0;
  float len = direction.Length();
  // Without a usable direction or a positive distance there is no ray, and the query becomes a
  // point test. The negated comparison also sends a NaN distance this way.
  if (len < 1e-9f || !(distance > 0)) return PointQuery(origin, mask, out);
  distance = std::min(distance, 1e6f);
  b2Vec2 d(direction.x / len, direction.y / len), p1(origin.x, origin.y);
  RayCollector collector(*this, mask, d, distance, out);
  collector.origin = p1;
  world_->RayCast(&collector, p1, p1 + distance * d);
  return collector.count;
}

int PhysicsWorld::PointQuery(Vec2 point, uint32_t mask, std::span<RaycastHit2D> out) {
  Flush(false);
  int count = 0;
  QueryCircle(*this, point, 0, mask, [&](Collider2D* c) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // Distance, fraction and normal keep their default values, because a point test has no ray to
    // measure along.
    hit.point = point;
    count = InsertSorted(out, count, hit, [](const RaycastHit2D& a, const RaycastHit2D& b) { return ByOrder(a.collider, b.collider); },
                         [](const RaycastHit2D& h) { return h.collider; });
  });
  return count;
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t mask, std::span<Collider2D*> out) {
  Flush(false);
  int count = 0;
  QueryCircle(*this, center, radius, mask, [&](Collider2D* c) {
    count = InsertSorted(out, count, c, ByOrder, [](Collider2D* x) { return x; });
  });
  return count;
}

// Tests the fixtures as they stand, with no flush and no layer or trigger filter. A collider
// without fixtures contains no point.
bool PhysicsWorld::ColliderOverlapsPoint(const Collider2D& c, Vec2 point) const {
  b2CircleShape probe;
  probe.m_p = {point.x, point.y};
  probe.m_radius = 0;
  b2Transform identity;
  identity.SetIdentity();
  for (const b2Fixture* f : c.fixtures_)
    for (int k = 0; k < f->GetShape()->GetChildCount(); ++k)
      if (b2TestOverlap(&probe, 0, f->GetShape(), k, identity, f->GetBody()->GetTransform())) return true;
  return false;
}

}  // namespace bq
