#pragma once
// Every live renderable and camera, so drawing does not walk all entities.
// Internal to the drawing module.
#include <cstdint>
#include <vector>

namespace bq {
class Renderable;
class Camera;
}  // namespace bq

namespace bq::render_registry {

uint64_t NextSerial();
void Add(Renderable* r);
void Remove(Renderable* r);
const std::vector<Renderable*>& Renderables();
void Add(Camera* c);
void Remove(Camera* c);
const std::vector<Camera*>& Cameras();

}  // namespace bq::render_registry
