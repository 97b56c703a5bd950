#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine reads top
// to bottom and waits in game time:
//
//   bq::Routine Blink() {
//     co_await bq::Seconds(0.5f);
//     co_await bq::NextFrame();
//     co_await bq::Until([this] { return done; });
//   }
//   StartRoutine(Blink());
#include "platform/engine/coroutine.h"
#include <cstdint>
#include <functional>

namespace bq {

enum class WaitKind { None, Frame, Seconds, RealSeconds, FixedStep, EndOfFrame, Condition, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  int64_t untilMicros = 0;             // Seconds / RealSeconds
  std::function<bool()> condition;     // Condition
  uint64_t routineId = 0;              // Routine
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over to the scheduler.
  Handle Release() { Handle h = handle_; handle_ = {}; return h; }

 private:
  Handle handle_;
};

/// Identifies a started routine; awaiting it waits until it has finished or stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool await_ready() const noexcept { return id == 0; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitKind::Routine, 0, {}, id};
  }
  void await_resume() const noexcept {}
};

/// Common shape of the wait awaitables.
struct WaitAwaiter {
  RoutineWait wait;
  bool ready = false;  // go on without waiting
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Waits the given seconds of scaled game time, up to the next physics-step
/// boundary (at most 20 ms more).
WaitAwaiter Seconds(float seconds);
/// Waits the given seconds of unscaled time.
WaitAwaiter RealSeconds(float seconds);
/// Waits until the next frame.
WaitAwaiter NextFrame();
/// Waits until after the next physics step's hooks.
WaitAwaiter NextFixedStep();
/// Waits until the end of this frame, after drawing.
WaitAwaiter EndOfFrame();
/// Waits until the condition holds; it is checked once per frame.
WaitAwaiter Until(std::function<bool()> condition);
/// Goes on at once in a frame that ends on a physics-step boundary, else
/// waits for the next such frame: what follows then happens at the same step
/// at every frame rate. With `later`, always waits, for the first boundary
/// after the present game time (from inside a physics step: the next line).
WaitAwaiter StepBoundary(bool later = false);

}  // namespace bq
