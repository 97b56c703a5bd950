#pragma once
// Trails another entity: whenever the target has moved, the follower glides
// to its new position over 2 seconds, starting from wherever it stands.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/tween/tweener.h"

class Follow : public bq::Component {
 public:
  /// The entity to trail.
  bq::Ref<bq::Entity> target;

  /// Seconds of each glide.
  static constexpr float kGlideSeconds = 2;

  static void Describe(bq::TypeBuilder<Follow>& t);

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bq::Vec3 targetLastPos;
  /// One reusable position tween, given a new start and end at every move.
  std::shared_ptr<bq::Tweener<bq::Vec3>> tween;
};
