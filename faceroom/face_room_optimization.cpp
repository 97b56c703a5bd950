/*
 * Walks the entity's whole hierarchy once at start. On each entity that carries box outlines it
 * destroys them all and adds two plain outlines instead.
 */
#include "faceroom/face_room_optimization.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_outline.h"

namespace {

void Collect(bq::Entity& e, std::vector<bq::Entity*>& out) {
  out.push_back(&e);
  for (bq::Entity* child : e.children()) Collect(*child, out);
}

}  // namespace

void FaceRoomOptimization::Describe(bq::TypeBuilder<FaceRoomOptimization>&) {}

void FaceRoomOptimization::Start() { ReplaceBoxOutlines(); }

void FaceRoomOptimization::ReplaceBoxOutlines() {
  bq::Log::Info("FACEROOM OPTIMIZATION: Replacing box outlines with two outline effects ...");
  std::vector<bq::Entity*> all;
  // The hierarchy is listed before anything changes, so no component is destroyed or added during
  // the recursive walk.
  Collect(entity(), all);
  for (bq::Entity* e : all) {
    auto boxes = e->GetComponents<bq::BoxOutline>();
    if (boxes.empty()) continue;
    for (bq::BoxOutline* box : boxes) e->engine().Destroy(box);
    // Offsets (2, -2) and (3, -3), added once per entity however many boxes it had.
    for (float d : {2.f, 3.f}) {
      auto* outline = e->AddComponent<bq::Outline>();
      outline->effectColor = bq::Color{0, 0, 0, 1};
      outline->effectDistance = {d, -d};
      outline->useGraphicAlpha = true;
      addOutlineEffect = outline;
    }
  }
}
