#pragma once
// Game time. The clock runs on integer microseconds so long runs do not
// drift; the engine advances it by the frame length it is given.
#include <cstdint>

namespace bq {

class Time {
 public:
  static constexpr int64_t kMicros = 1000000;
  static constexpr int64_t kFixedStepMicros = 20000;  // 50 Hz physics

  /// Scaled seconds since the last frame (the fixed step inside physics hooks).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedStepMicros / 1e6f; }
  /// Scaled seconds since start, at the beginning of this frame.
  static float time();
  static float timeSinceLevelLoad();
  static float realtimeSinceStartup();
  static int64_t timeMicros();
  static int64_t realtimeMicros();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace bq
