#pragma once
// Work handed to another thread, where there are threads. The browser build
// has none (a page without cross-origin isolation cannot share memory), so
// there the work runs at once and the future is ready when it is returned.
#include <future>
#include <type_traits>
#include <utility>

namespace bq {

/// True where a task or a worker thread can be started.
constexpr bool CanStartThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

/// The cores this process may run on (its CPU affinity where the system tells
/// it, else the cores of the machine), at least 1.
int UsableCores();

/// std::async(std::launch::async, f), or f run now where there are no threads.
template <class F>
auto RunInBackground(F&& f) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
  if constexpr (CanStartThreads()) {
    return std::async(std::launch::async, std::forward<F>(f));
  } else {
    std::packaged_task<std::invoke_result_t<std::decay_t<F>>()> task(std::forward<F>(f));
    auto done = task.get_future();
    task();
    return done;
  }
}

}  // namespace bq
