#pragma once
// C++20 coroutines on every standard library the game builds with. Older
// libc++ (Emscripten's) ships them only as <experimental/coroutine>; its
// names are brought into std so the rest of the code reads the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
