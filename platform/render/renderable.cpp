/*
 * Keeps each renderable in the drawing registry from construction to destruction, and works out
 * its draw matrix and sorting rank.
 */
#include "platform/render/renderable.h"

#include "platform/engine/engine.h"
#include "platform/render/render_registry.h"
#include "platform/render/sorting_layers.h"

namespace bq {

Renderable::Renderable() : serial_(render_registry::NextSerial()) { render_registry::Add(this); }

Renderable::~Renderable() { render_registry::Remove(this); }

Mat4 Renderable::DrawMatrix() const { return entity().engine().drawPoses().Apply(entity(), entity().localToWorld()); }

int Renderable::sortingLayerRank() const {
  // A negative rank is looked up again, as is one cached for another name.
  if (rank_ < 0 || rankedName_ != sortingLayerName) {
    rank_ = sorting_layers::Rank(sortingLayerName);
    rankedName_ = sortingLayerName;
  }
  return rank_;
}

}  // namespace bq
