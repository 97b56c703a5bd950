#pragma once
// A class-wide event: a list of argument-less handlers, each added under a
// key (its subscriber) and called in the order in which they were added.
// Adding and removing build a new list and swap it in with a compare-and-swap
// (retried if another change came first), so changes never get lost, and a
// handler may subscribe or unsubscribe while the event is being raised: the
// raise goes on over the list it started with.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

template <class Handler = std::function<void()>>
class ClassEvent {
 public:
  /// Adds `handler` under `key`; a key already present is not added twice.
  void Add(const void* key, const Handler& handler) {
    Change([&](const List& current, List& next) {
      for (auto& entry : current)
        if (entry.key == key) return false;
      next = current;
      next.push_back({key, handler});
      return true;
    });
  }
  /// Removes the handler added under `key`, if any.
  void Remove(const void* key) {
    Change([&](const List& current, List& next) {
      bool found = false;
      for (auto& entry : current) {
        if (entry.key == key)
          found = true;
        else
          next.push_back(entry);
      }
      return found;
    });
  }
  /// Calls every handler; nothing happens when there is none.
  void Invoke() const {
    auto current = std::atomic_load(&list_);
    if (!current) return;
    for (auto& entry : *current)
      if (entry.handler) entry.handler();
  }
  int Count() const {
    auto current = std::atomic_load(&list_);
    return current ? static_cast<int>(current->size()) : 0;
  }
  void Clear() { std::atomic_store(&list_, std::shared_ptr<const List>()); }

 private:
  struct Entry {
    const void* key;
    Handler handler;
  };
  using List = std::vector<Entry>;

  /// `make` fills the new list from the current one, or returns false when nothing changes.
  template <class Make>
  void Change(Make make) {
    static const List kEmpty;
    auto current = std::atomic_load(&list_);
    for (;;) {
      auto next = std::make_shared<List>();
      if (!make(current ? *current : kEmpty, *next)) return;
      std::shared_ptr<const List> replacement = std::move(next);
      if (std::atomic_compare_exchange_weak(&list_, &current, replacement)) return;
    }
  }

  std::shared_ptr<const List> list_;
};
