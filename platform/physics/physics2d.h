#pragma once
// Queries and settings of the 2D physics of the running engine. Every query
// takes a layer mask (bit n: layer n) and allocates nothing; results go to
// buffers the caller owns. Queries see the bodies as of the last step.
#include <cstdint>
#include <span>

#include "platform/physics/collision2d.h"

namespace bq {

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = 1e6f;

  static Vec2 gravity();
  static void SetGravity(Vec2 g);

  /// The first collider along the ray within `distance`; an empty hit when none.
  /// A ray that starts inside a collider does not report that collider.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, uint32_t layerMask = kAllLayers);
  /// Every collider along the ray, nearest first, at most results.size().
  /// With a zero direction: the colliders containing `origin`, in the order
  /// they were enabled. Returns the number written.
  static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance = kInfinity,
                             uint32_t layerMask = kAllLayers);
  /// The first collider (in enable order) containing the point.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  /// Colliders touching the circle, in enable order, at most results.size().
  static int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                   uint32_t layerMask = kAllLayers);

  /// The collision matrix between layers (0..31); triggers follow it too.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// Whether queries report trigger colliders (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace bq
