#pragma once
// An entity: name, tag, layer, active flag, a transform in a hierarchy, and
// the components that give it behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace bq {

class Scene;
class Engine;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class Entity : public Object {
 public:
  ~Entity() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Engine& engine() const { return *engine_; }
  // scene_ starts out null, so a caller must be ready for null here. engine_ has no such state:
  // engine() dereferences it unchecked.
  Scene* scene() const { return scene_; }

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Hierarchy.
  Entity* parent() const { return parent_; }
  Entity* root();
  const std::vector<Entity*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Entity* GetChild(int index) const;
  int GetSiblingIndex() const;
  /// Finds a descendant by a "/"-separated path of child names.
  Entity* Find(std::string_view path) const;
  bool IsChildOf(const Entity* ancestor) const;  ///< true for itself too
  void SetParent(Entity* newParent, bool worldPositionStays = true);

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  // The angles are derived from the quaternion, not remembered, so what was set may read back in
  // another form: a z of -90 comes back as about 270, and (100, 0, 0) as about (80, 180, 180).
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  void SetLocalScale(Vec3 s);
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Mat4 localToWorld() const;
  // The inverse is worked out again on each call, so keep the result when converting many points.
  // If the matrix has no usable inverse, for example because a scale is 0, InverseAffine() gives
  // identity and points come back unchanged.
  Mat4 worldToLocal() const { return localToWorld().InverseAffine(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint(p); }
  // Uses the rotation alone, so scale does not change the length of the result.
  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
  /// Rises whenever this entity's or an ancestor's transform changes.
  uint64_t TransformStamp() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the handler named `message` on every component that declares it.
  /// Returns whether any component received it.
  bool SendMessage(std::string_view message, SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  /// Keeps this root entity when another scene is loaded.
  void DontDestroyOnLoad();
  bool keptAcrossLoads() const;

 private:
  friend class Engine;
  friend class Component;
  friend class TemplateBuilder;
  // Private, so an entity can only be constructed by its own members or the friends above.
  Entity(Engine& engine, std::string name);
  void MarkDirty();
  void CollectHierarchy(std::vector<Entity*>& out);

  Engine* engine_;
  Scene* scene_ = nullptr;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  bool persistent_ = false;
  Vec3 localPosition_{};
  Quat localRotation_{};
  // Must be spelled out: a default Vec3 is all zeros, which would flatten the entity, whereas a
  // default Quat is already the identity rotation.
  Vec3 localScale_{1, 1, 1};
  uint64_t stamp_ = 1;
};

template <class T, class... Args>
T* Entity::AddComponent(Args&&... args) {
  // T cannot be deduced from a unique_ptr argument, so this picks the non-template overload and
  // does not recurse. The cast relies on that overload returning the very component it was given.
  return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

namespace detail {
// `c` as a T, or nullptr. Whether a type is a T is worked out once per type
// (a dynamic_cast that fails compares type names on its way) and looked up by
// the address of its type_info after that: the game asks for components by
// type on every entity every frame.
template <class T>
T* ComponentAs(Component* c) {
  thread_local std::unordered_map<const std::type_info*, bool> isT;
  const std::type_info* type = &typeid(*c);
  auto it = isT.find(type);
  if (it == isT.end()) it = isT.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
  if (!it->second) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* Entity::GetComponent() const {
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
  // Tested again at every level of the recursion, so an inactive child hides its whole subtree
  // while its siblings are still searched.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Entity* ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  // Depth first, each entity before its children: if A has children B and C, and B has child D,
  // the order is A, B, D, C.
  for (Entity* ch : children_)
    for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* Entity::GetComponentInParent() const {
  // Starts at this entity, not its parent, and takes no account of the active flags.
  for (const Entity* e = this; e; e = e->parent_)
    if (T* t = e->GetComponent<T>()) return t;
  return nullptr;
}

/// Layer numbers and their names. "UI" is 5 and "Gameplay" is 9.
namespace layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Gameplay = 9;
/// -1 when the name is unknown.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// The shift is defined only for layers 0 to 31, so the -1 of an unknown name must be filtered out
// first. UI gives 1 << 5 = 32 and Gameplay gives 1 << 9 = 512.
constexpr uint32_t Mask(int layer) { return 1u << layer; }
}  // namespace layers

}  // namespace bq
