#pragma once
// A class-wide event: a list of argument-less handlers, each added under a
// key (its subscriber) and called in the order in which they were added.
// Adding and removing replace the whole list in one atomic store, so a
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
  void Add(const void* key, Handler handler) {
    auto current = std::atomic_load(&list_);
    auto next = std::make_shared<List>(current ? *current : List{});
    for (auto& entry : *next)
      if (entry.key == key) return;
    next->push_back({key, std::move(handler)});
    std::atomic_store(&list_, std::shared_ptr<const List>(std::move(next)));
  }
  /// Removes the handler added under `key`, if any.
  void Remove(const void* key) {
    auto current = std::atomic_load(&list_);
    if (!current) return;
    auto next = std::make_shared<List>();
    for (auto& entry : *current)
      if (entry.key != key) next->push_back(entry);
    std::atomic_store(&list_, std::shared_ptr<const List>(std::move(next)));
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
  std::shared_ptr<const List> list_;
};
