#pragma once
// Brings the newest camera pictures into every live CameraImage once per
// frame, before the frame hooks, so behaviours see a stable picture for the
// whole frame. Test cameras advance with the engine's game time.
#include "platform/engine/system.h"

namespace bq {

class Engine;

class CaptureSystem : public System {
 public:
  /// Adds the system to `engine` (once; returns the existing one after that).
  static CaptureSystem* Install(Engine& engine);
  void PreUpdate() override;
};

}  // namespace bq
