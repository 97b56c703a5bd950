#pragma once
// The drawn part of a star, on a child of the star entity: its animation,
// started at a random speed, and the burst shown when the star goes away.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace bq {
class SkeletonAnimation;
}

class Star : public bq::Component {
 public:
  bq::Ref<bq::SkeletonAnimation> anim;
  /// Spawned where the star was when it is destroyed during play.
  std::shared_ptr<bq::Template> destroyEffect;

  static constexpr const char* string_GamePlayRoot = "GamePlay Root";

  static void Describe(bq::TypeBuilder<Star>& t);

  void Start() override;
  void OnDestroy() override;

 private:
  bq::Ref<bq::Entity> gamePlayRoot;
};
