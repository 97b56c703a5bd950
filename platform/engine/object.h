#pragma once
// Base of entities and components, and the handles that point at them.
// A handle reads as empty as soon as its target has been destroyed, so
// "does it still exist" is a single test.
#include <memory>
#include <type_traits>

namespace bq {

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  /// False once Destroy has been called on this object (or its entity).
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
};

/// Weak handle to an entity or a component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null handle
  Ref(T* p) : life_(p ? p->Life() : nullptr), ptr_(p) {}  // NOLINT: handles are made from pointers freely
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { life_.reset(); ptr_ = nullptr; }

 private:
  std::shared_ptr<Liveness> life_;
  T* ptr_ = nullptr;
};

}  // namespace bq
