#include "play/touch_controller.h"

#include <array>

#include "core/tags.h"
#include "platform/engine/entity.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"

void TouchController::Update() {
  if (!bq::Input::GetMouseButtonDown(0)) return;
  bq::Camera* cam = bq::Camera::main();
  if (!cam) return;
  bq::Ray ray = cam->ScreenPointToRay(bq::Input::mousePosition());
  // One hit along the ray's 2D shadow. The view runs along z, so that shadow
  // is a point: the query then reports the collider containing it.
  std::array<bq::RaycastHit2D, 1> hit{};
  if (bq::Physics2D::RaycastNonAlloc({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}, hit,
                                     bq::Physics2D::kInfinity) == 0)
    return;
  bq::Entity* target = hit[0].entity();
  if (!hit[0].collider->IsAlive()) return;
  // The message needs a receiver: the engine reports an entity that has none.
  if (target && TagHas(target->tag, "box")) target->SendMessage(string_OnClick, bq::SendMessageOptions::RequireReceiver);
}
