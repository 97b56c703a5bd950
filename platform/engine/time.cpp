/*
 * Static access to the clock of the current engine: nothing is stored here, and each call reads or
 * sets a value on Engine::Current().
 */
#include "platform/engine/time.h"

#include "platform/engine/engine.h"

namespace bq {

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
// Divides in double and narrows only the result to float.
float Time::time() { return static_cast<float>(static_cast<double>(Engine::Current().timeMicros()) / 1e6); }
float Time::timeSinceLevelLoad() {
  Engine& e = Engine::Current();
  // Subtracting whole microseconds first keeps short level times exact even late in a long run.
  return static_cast<float>(static_cast<double>(e.timeMicros() - e.levelLoadMicros()) / 1e6);
}
float Time::realtimeSinceStartup() { return static_cast<float>(static_cast<double>(Engine::Current().realtimeMicros()) / 1e6); }
int64_t Time::timeMicros() { return Engine::Current().timeMicros(); }
int64_t Time::realtimeMicros() { return Engine::Current().realtimeMicros(); }
int Time::frameCount() { return Engine::Current().frameCount(); }
float Time::timeScale() { return Engine::Current().timeScale; }
// Negative scales become 0, which stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { Engine::Current().timeScale = scale < 0 ? 0 : scale; }
int Time::targetFrameRate() { return Engine::Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().targetFrameRate = fps; }

}  // namespace bq
