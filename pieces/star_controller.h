#pragma once
// The star entity (tagged "Star"): collected by a saw that touches it. It may
// slide on its own, reversing at entities named "BlockMoveStar".
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Rigidbody2D;
}

class StarController : public bq::Component {
 public:
  bool isCanMove = false;
  bool isVerticalMove = false;
  /// Sliding speed; its sign gives the direction.
  float speedMove = 7;

  static constexpr const char* string_BlockMoveStar = "BlockMoveStar";

  static void Describe(bq::TypeBuilder<StarController>& t);

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const bq::Collision2D& collision) override;
  void OnTriggerEnter2D(bq::Collider2D& other) override;

  void CollisionController(bq::Entity& obj);

 private:
  bq::Ref<bq::Rigidbody2D> rgBody2d;
};
