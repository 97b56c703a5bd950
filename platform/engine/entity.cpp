/*
 * Keeps the entity tree and what depends on it: transforms, activity, components and messages.
 * Only local transforms are stored; world values are worked out through the parents on each
 * request, and each change takes a new stamp by which others can notice it. Changes of activity go
 * to the engine's ApplyActivation, which calls the component hooks. SetParent ties these together,
 * since a move can change transform, scene and activity at once.
 */
#include "platform/engine/entity.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_info.h"

namespace bq {

namespace {
// One counter for all entities, so a later change anywhere has a higher stamp than every earlier
// one.
uint64_t g_stampCounter = 1;
}

Entity::Entity(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}

Entity::~Entity() = default;

bool Entity::activeInHierarchy() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (!e->activeSelf_) return false;
  return true;
}

// Under an inactive parent only the flag changes, and hooks wait for the parent. Otherwise the
// order matters: switching on sets the flag first because activation checks it, switching off
// clears it last because ApplyActivation ignores an entity whose flag is already off.
void Entity::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  if (!parentActive) {
    activeSelf_ = active;
    return;
  }
  if (active) {
    activeSelf_ = true;
    engine_->ApplyActivation(this, true);
  } else {
    engine_->ApplyActivation(this, false);
    activeSelf_ = false;
  }
}

Entity* Entity::root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return e;
}

Entity* Entity::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Entity::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// Walks one name per level: "Arm/Hand" finds the child Arm, then its child Hand. An empty path
// gives this entity. The first living match is final: if a second Arm holds the Hand, the result
// is null. Inactive children are found too.
Entity* Entity::Find(std::string_view path) const {
  const Entity* e = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Entity* next = nullptr;
    for (Entity* c : e->children_)
      if (c->IsAlive() && c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    e = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Entity*>(e);
}

// An entity counts as its own child here, which lets SetParent refuse both itself and its
// descendants and so keeps the tree free of cycles.
bool Entity::IsChildOf(const Entity* ancestor) const {
  for (const Entity* e = this; e; e = e->parent_)
    if (e == ancestor) return true;
  return false;
}

void Entity::SetParent(Entity* newParent, bool worldPositionStays) {
  if (newParent == parent_ || (newParent && newParent->IsChildOf(this))) return;
  bool wasActive = activeInHierarchy();
  // World values must be read before the links change, as they are computed through the old
  // parent.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    if (scene_ != newParent->scene_) {
      std::vector<Entity*> all;
      CollectHierarchy(all);
      for (Entity* e : all) e->scene_ = newParent->scene_;
    }
  }
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // Per axis, a world scale of 2 under a parent scale of 4 becomes a local 0.5. An axis the
    // parent flattens to about 0 keeps the world value undivided.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  MarkDirty();
  bool nowActive = activeInHierarchy();
  // Moving under an inactive parent (or out of one) changes activity; a change
  // implies this entity is active itself, which is all ApplyActivation needs.
  if (wasActive != nowActive) engine_->ApplyActivation(this, nowActive);
}

void Entity::MarkDirty() { stamp_ = ++g_stampCounter; }

// Takes the newest stamp on the way to the root, so moving a parent shows in its children without
// visiting them: own stamp 5 under a parent at 9 gives 9.
uint64_t Entity::TransformStamp() const {
  uint64_t s = 0;
  for (const Entity* e = this; e; e = e->parent_) s = std::max(s, e->stamp_);
  return s;
}

void Entity::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Entity::SetLocalRotation(Quat q) {
  localRotation_ = q;
  MarkDirty();
}
void Entity::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Mat4 Entity::localToWorld() const {
  Mat4 m = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorld() * m : m;
}

Vec3 Entity::position() const { return parent_ ? parent_->localToWorld().MultiplyPoint(localPosition_) : localPosition_; }

Quat Entity::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies axis by axis and ignores rotation, so it is not exact under rotated, unevenly scaled
// parents.
Vec3 Entity::lossyScale() const {
  Vec3 s = localScale_;
  for (const Entity* e = parent_; e; e = e->parent_) s = Vec3::Scale(s, e->localScale_);
  return s;
}

void Entity::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->worldToLocal().MultiplyPoint(p) : p);
}

void Entity::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Component* Entity::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and storage must be set before Register, which may run Awake and OnEnable at once.
  raw->entity_ = this;
  components_.push_back(std::move(c));
  engine_->Register(raw);
  return raw;
}

bool Entity::SendMessage(std::string_view message, SendMessageOptions options) {
  bool received = false;
  if (IsAlive()) {
    // Indexed because a handler may add components, which then get the message too. Inactive
    // components also receive it.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->IsAlive() || !c->type()) continue;
      if (const MessageInfo* m = c->type()->FindMessage(message)) {
        received = true;
        m->call(c);
      }
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(message) + " has no receiver! (entity '" + name + "')");
  return received;
}

void Entity::DontDestroyOnLoad() { engine_->MakePersistent(root()); }

bool Entity::keptAcrossLoads() const {
  const Entity* e = this;
  while (e->parent_) e = e->parent_;
  return e->persistent_;
}

void Entity::CollectHierarchy(std::vector<Entity*>& out) {
  out.push_back(this);
  for (Entity* c : children_) c->CollectHierarchy(out);
}

namespace layers {
namespace {
// Unnamed slots are null, including those after the last entry, and both lookups test for that.
// "UI" is layer 5 and "Gameplay" layer 9.
const char* kNames[32] = {"Default", "TransparentFX", "Ignore Raycast", nullptr, "Water", "UI", nullptr, nullptr,
                          nullptr, "Gameplay"};
}
int NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (kNames[i] && name == kNames[i]) return i;
  return -1;
}
std::string LayerToName(int layer) {
  if (layer < 0 || layer > 31 || !kNames[layer]) return "";
  return kNames[layer];
}
}  // namespace layers

}  // namespace bq
