#pragma once
// The base of every 2D collision shape. A collider belongs to the nearest
// Rigidbody2D on its entity or above it; without one it is static. Its
// shape follows its entity's scale and its place under the body.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class b2Body;
class b2Fixture;

namespace bq {

class Rigidbody2D;
class PhysicsWorld;

/// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return size() * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// What a collider's shape is made of, in its entity's local units.
struct ColliderGeometry {
  enum class Kind { Box, Circle, Polygon, Edge };
  Kind kind = Kind::Box;
  Vec2 size;                                 ///< Box
  float radius = 0;                          ///< Circle
  const std::vector<Vec2>* points = nullptr;  ///< Polygon, Edge
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// A trigger reports overlaps (OnTrigger*2D) and pushes nothing.
  bool isTrigger = false;
  /// Centre of the shape in the entity's local units.
  Vec2 offset;
  /// Used for the body's mass only when its useAutoMass is set.
  float density = 1;
  float friction = 0.4f;
  float bounciness = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// The body this collider belongs to; nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  /// World bounds of the shape as simulated (empty at the entity when not in the simulation).
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 point) const;
  bool IsInSimulation() const { return !fixtures_.empty(); }
  /// Rises with each collider first enabled: the stable order of query results.
  uint32_t order() const { return order_; }

  virtual ColliderGeometry Geometry() const = 0;

 protected:
  /// Shared field declarations of every collider type.
  template <class T>
  static void DescribeCollider(TypeBuilder<T>& t) {
    t.template Field<bool>("isTrigger", &T::isTrigger);
    t.template Field<Vec2>("offset", &T::offset);
    t.template Field<float>("density", &T::density);
    t.template Field<float>("friction", &T::friction);
    t.template Field<float>("bounciness", &T::bounciness);
  }
  /// Checks the shared fields; used by the types' validation hooks.
  static bool CheckCommon(const Collider2D& c, std::string& field, std::string& err);

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* body_ = nullptr;  // attached body, or nullptr when static
  b2Body* staticBody_ = nullptr;  // own body when static
  std::vector<b2Fixture*> fixtures_;
  float relative_[6] = {};  // shape-to-body transform the fixtures were made with
  uint64_t paramHash_ = 0;
  uint64_t seenStamp_ = 0;
  uint32_t order_ = 0;  // registration order: the stable order of query results
  bool registered_ = false;
  bool pending_ = false;
  bool refused_ = false;  // bad geometry reported; waits for a change
};

}  // namespace bq
