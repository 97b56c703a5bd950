/*
 * Adds one capture system per engine and, at each pre-update, hands the engine's current time in
 * microseconds to CameraImage::UpdateAll.
 */
#include "platform/capture/capture_system.h"

#include <memory>

#include "platform/capture/camera_image.h"
#include "platform/engine/engine.h"

namespace bq {

CaptureSystem* CaptureSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<CaptureSystem>()) return existing;
  return engine.AddSystem(std::make_unique<CaptureSystem>());
}

void CaptureSystem::PreUpdate() { CameraImage::UpdateAll(Engine::Current().timeMicros()); }

}  // namespace bq
