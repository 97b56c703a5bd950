#include "platform/engine/engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/type_info.h"

namespace bq {

namespace {
Engine* g_current = nullptr;
}

// Held by unique_ptr so that a reference to an entry stays good when a resumed routine starts
// another and routines_ grows. ownerLife is shared, so it can be read even after the owner is
// freed.
struct Engine::RoutineEntry {
  uint64_t id;
  Component* owner;
  std::shared_ptr<Liveness> ownerLife;
  Routine::Handle handle;
  int waitFrame;  // frame in which the current wait began
  bool done = false;
  bool running = false;
};

Engine::Engine() : scene_(std::make_unique<Scene>("Untitled")), previous_(g_current) {
  g_current = this;
  UseFewMallocArenas();
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
  // Tear down without running game hooks: the run is over.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  components_.clear();
  for (auto& e : entities_) e->children_.clear();
  entities_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

float Engine::deltaTime() const {
  return inFixedStep_ ? Time::fixedDeltaTime() : static_cast<float>(frameScaledMicros_) / 1e6f;
}

float Engine::fixedStepFraction() const {
  if (!stepGrid_) return std::clamp(static_cast<float>(sinceLine_) / static_cast<float>(Time::kFixedStepMicros), 0.f, 1.f);
  // On a line sinceLine_ is already back at 0 and the division would give 0, but the last stepped
  // pose is wanted, so 1. Between lines, 5000 of 20000 microseconds gives 0.25.
  if (stepDue_) return 1.f;
  return std::clamp(static_cast<float>(sinceLine_) / static_cast<float>(Time::kFixedStepMicros), 0.f, 1.f);
}

void Engine::RestartFixedSteps() {
  if (!stepPassed_) restartedEarly_ = true;
  restartedInFrame_ = true;
  stepGrid_ = true;
  sinceLine_ = 0;
  stepDue_ = true;
  fixedStepIndex_ = 0;
  fixedOriginMicros_ = timeMicros_;
}

// ---------------------------------------------------------------- frame loop

namespace {
// A frame longer than this runs slower than real time (a stall, a debugger):
// the game never races through a backlog of steps.
constexpr int64_t kMaxStepsPerTick = 10;
}  // namespace

void Engine::Tick(int64_t frameMicros) {
  if (frameMicros < 0) frameMicros = 0;
  double scaled = static_cast<double>(frameMicros) * std::max(0.f, timeScale) + scaledRemainder_;
  int64_t total = static_cast<int64_t>(scaled);
  scaledRemainder_ = scaled - static_cast<double>(total);
  if (!stepGrid_) {
    RunLooseFrame(total, frameMicros);
    return;
  }
  total = std::min(total, kMaxStepsPerTick * Time::kFixedStepMicros);
  // Cut the frame at each grid line it crosses; real time is shared out in
  // proportion.
  const int64_t whole = total;
  int64_t realLeft = frameMicros;
  do {
    int64_t piece = std::min(total, Time::kFixedStepMicros - sinceLine_);
    bool last = piece == total;
    int64_t real = last || whole == 0 ? realLeft : frameMicros * piece / whole;
    restartedInFrame_ = false;
    RunFrame(piece, real, last);
    total -= piece;
    realLeft -= real;
    // A level started in the first part of a cut frame: the rest of that
    // frame's game time is dropped, so the new grid begins where the frame
    // ends and later frames fall on it in the same places whatever grid came
    // before (the old grid's phase would otherwise carry into the new level).
    if (restartedInFrame_ && total > 0) {
      realMicros_ += realLeft;
      break;
    }
  } while (total > 0);
}

// Before any level has put the steps on a grid: frames as they come, with
// the steps that fell due during them.
void Engine::RunLooseFrame(int64_t scaledMicros, int64_t realMicros) {
  ++frame_;
  frameRealMicros_ = realMicros;
  realMicros_ += realMicros;
  frameScaledMicros_ = scaledMicros;
  timeMicros_ += scaledMicros;
  sinceLine_ += scaledMicros;
  ProcessDelayedDestroys();
  StartPending();
  // A level started by a component's Start just now has begun the grid: its
  // step 0 is the first to run, in the next frame.
  if (stepGrid_) {
    RunFrameHooks(true);
    return;
  }
  int steps = 0;
  while (sinceLine_ >= Time::kFixedStepMicros && steps < kMaxStepsPerTick) {
    sinceLine_ -= Time::kFixedStepMicros;
    RunFixedStep(timeMicros_);
    ++steps;
  }
  if (steps == kMaxStepsPerTick) sinceLine_ = 0;  // too far behind: drop the backlog
  RunFrameHooks(true);
}

void Engine::RunFrame(int64_t scaledMicros, int64_t realMicros, bool drawn) {
  ++frame_;
  frameRealMicros_ = realMicros;
  realMicros_ += realMicros;
  frameScaledMicros_ = scaledMicros;
  const int64_t line = timeMicros_;
  timeMicros_ += scaledMicros;
  // Must be read before stepDue_ is rewritten for this frame's end. While the game is paused the
  // step stays owed.
  const bool step = stepDue_ && scaledMicros > 0;
  if (scaledMicros > 0) {
    stepDue_ = false;
    sinceLine_ += scaledMicros;
    // Tick never passes a piece that crosses a line, so the sum meets the step length exactly and
    // the reset to 0 drops nothing.
    if (sinceLine_ >= Time::kFixedStepMicros) {
      sinceLine_ = 0;
      stepDue_ = true;
    }
  }
  restartedEarly_ = stepPassed_ = false;
  ProcessDelayedDestroys();
  StartPending();
  // A level started by a component's Start just now begins its own grid at
  // the end of this frame: the old grid's step is dropped.
  if (step && !restartedEarly_) RunFixedStep(line);
  stepPassed_ = true;
  RunFrameHooks(drawn);
}

void Engine::RunFrameHooks(bool drawn) {
  for (auto& [t, s] : systems_) s->PreUpdate();
  // Catches components made by the physics step or PreUpdate, so they get Start before their first
  // Update. Those made during Update wait for a later call and miss this frame's LateUpdate.
  StartPending();
  RunComponents(&Component::Update);
  RunRoutines(WaitKind::Frame);
  for (auto& [t, s] : systems_) s->PostUpdate(deltaTime());
  RunComponents(&Component::LateUpdate);
  if (drawn)
    for (auto& [t, s] : systems_) s->Render();
  RunRoutines(WaitKind::EndOfFrame);
  for (auto& [t, s] : systems_) s->EndOfFrame();
  RemoveDestroyed();
  // Loading comes last, when no loop over components or routines is under way. The flag is cleared
  // first, so a LoadScene called while the new scene loads is kept for the next frame's end.
  if (hasPendingScene_) {
    hasPendingScene_ = false;
    DoLoadScene(pendingScene_);
  }
}

void Engine::PrepareDraw() {
  drawPoses_.Clear();
  for (auto& [t, s] : systems_) s->BeforeDraw();
}

// Counts real time and shortens the last frame to land on the end: one second at 16667 is 59 full
// frames and one of 16647. frameMicros must be above 0, or the loop never ends.
void Engine::RunFor(double seconds, int64_t frameMicros) {
  int64_t end = realMicros_ + static_cast<int64_t>(seconds * 1e6 + 0.5);
  while (realMicros_ < end) Tick(std::min(frameMicros, end - realMicros_));
}

void Engine::RunFixedStep(int64_t lineMicros) {
  stepTimeMicros_ = lineMicros;
  inFixedStep_ = true;
  StartPending();
  RunComponents(&Component::FixedUpdate);
  RunRoutines(WaitKind::FixedStep);
  for (auto& [t, s] : systems_) s->FixedStep(Time::fixedDeltaTime());
  inFixedStep_ = false;
  ++fixedStepIndex_;
}

// The count is taken up front, so components added by a hook wait for the next pass. Access is by
// index because push_back may move the array.
void Engine::RunComponents(void (Component::*hook)()) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) (c->*hook)();
  }
}

// A Start may create components that need Start too, so this goes on until a round queues nothing
// new. Each round moves the queue out, since pushing onto a vector being walked would break the
// loop.
void Engine::StartPending() {
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Component* c = ref.get();
      // An inactive component leaves the queue here; ActivateComponent queues it again when it is
      // next enabled. Switching off and on before Start can queue it twice, and started_ stops the
      // second call.
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// ------------------------------------------------------------------ entities

Entity* Engine::CreateEntity(std::string name, Entity* parent) {
  auto e = std::unique_ptr<Entity>(new Entity(*this, std::move(name)));
  Entity* raw = e.get();
  raw->scene_ = parent ? parent->scene_ : scene_.get();
  entities_.push_back(std::move(e));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  return raw;
}

// Entity::AddComponent calls this once the component is complete and owned, so typeid gives the
// derived type, which it would not in the base constructor. While building_ is above 0, Awake and
// OnEnable are held back.
void Engine::Register(Component* c) {
  c->type_ = TypeRegistry::Get().Find(std::type_index(typeid(*c)));
  components_.push_back(c);
  if (building_ == 0 && c->entity_->activeInHierarchy()) ActivateComponent(c);
}

void Engine::ActivateComponent(Component* c) {
  if (!c->IsAlive()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Everything is checked again, as Awake may have destroyed or disabled the component or switched
  // its entity off.
  if (c->IsAlive() && c->enabled_ && !c->onEnableCalled_ && c->entity_->activeInHierarchy()) {
    c->onEnableCalled_ = true;
    c->OnEnable();
    if (!c->started_) startQueue_.push_back(c);
  }
}

void Engine::DeactivateComponent(Component* c) {
  StopRoutines(c);
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
}

void Engine::Awaken(Entity* e) {
  if (!e->IsAlive() || !e->activeInHierarchy()) return;
  // Index loops: hooks may add components or children.
  for (size_t i = 0; i < e->components_.size(); ++i) ActivateComponent(e->components_[i].get());
  for (size_t i = 0; i < e->children_.size(); ++i) Awaken(e->children_[i]);
}

void Engine::ApplyActivation(Entity* e, bool active) {
  // Needs the entity's own flag still set, which is why SetActive clears it only after this call.
  // When switching off, a child already off by itself is passed over with its whole subtree.
  if (!e->activeSelf_ || !e->IsAlive()) return;
  if (active) {
    Awaken(e);
    return;
  }
  for (size_t i = 0; i < e->components_.size(); ++i) DeactivateComponent(e->components_[i].get());
  for (size_t i = 0; i < e->children_.size(); ++i) ApplyActivation(e->children_[i], false);
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds > 0) {
    // Held as a Ref because the object may be gone before its time. Inside a physics step the
    // delay counts from the step's line, not from the frame's end.
    delayedDestroys_.emplace_back(timeMicros() + static_cast<int64_t>(delaySeconds * 1e6), Ref<Object>(object));
    return;
  }
  if (auto* e = dynamic_cast<Entity*>(object)) {
    MarkDestroyed(e);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    StopRoutines(c);
    c->MarkDestroyed();
  }
  destroyPending_ = true;
}

// Marks the whole subtree and stops its routines, but frees nothing. It leaves destroyPending_
// alone: the caller must set it, or RemoveDestroyed does nothing.
void Engine::MarkDestroyed(Entity* e) {
  if (e->destroyQueued_) return;
  e->destroyQueued_ = true;
  for (auto& c : e->components_) {
    StopRoutines(c.get());
    c->MarkDestroyed();
  }
  e->Object::MarkDestroyed();
  for (Entity* ch : e->children_) MarkDestroyed(ch);
}

void Engine::ProcessDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                   [this](auto& d) { return d.first > timeMicros_; });
  std::vector<std::pair<int64_t, Ref<Object>>> now(std::make_move_iterator(due), std::make_move_iterator(delayedDestroys_.end()));
  delayedDestroys_.erase(due, delayedDestroys_.end());
  for (auto& [t, ref] : now)
    if (Object* o = ref.get()) Destroy(o);
}

void Engine::DestroyComponentHooks(Component* c) {
  if (c->destroyHooksRun_) return;
  c->destroyHooksRun_ = true;
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
}

void Engine::RemoveDestroyed() {
  // Hooks may destroy more; repeat until nothing is left to remove.
  for (int round = 0; destroyPending_ && round < 16; ++round) {
    // Cleared before the hooks, so that a Destroy inside one asks for another round. If it is
    // still set after the 16th, the rest waits for the next call.
    destroyPending_ = false;
    for (size_t i = 0; i < entities_.size(); ++i) {
      Entity* e = entities_[i].get();
      for (size_t k = 0; k < e->components_.size(); ++k) {
        Component* c = e->components_[k].get();
        if (!c->IsAlive()) DestroyComponentHooks(c);
      }
    }
    std::vector<Component*> dead;
    for (auto& e : entities_)
      for (auto& c : e->components_)
        if (!c->IsAlive()) dead.push_back(c.get());
    if (!dead.empty()) {
      // Sorted by address for the binary searches below. components_ and startQueue_ must let go
      // of these pointers before the components are freed further down.
      std::sort(dead.begin(), dead.end());
      for (auto& c : components_)
        if (c && std::binary_search(dead.begin(), dead.end(), c)) c = nullptr;
      std::erase(components_, nullptr);
      for (auto& ref : startQueue_)
        if (std::binary_search(dead.begin(), dead.end(), ref.get())) ref.reset();
    }
    for (auto& e : entities_) {
      // Only the top of a dead subtree has a surviving parent to leave. This must precede the
      // freeing of entities, since it reads the parent's flag.
      if (e->destroyQueued_ && e->parent_ && !e->parent_->destroyQueued_) std::erase(e->parent_->children_, e.get());
      std::erase_if(e->components_, [](auto& c) { return !c->IsAlive(); });
    }
    std::erase_if(entities_, [](auto& e) { return e->destroyQueued_; });
  }
  // Finished routines keep their slot until here, because RunRoutines walks by index and removing
  // one there would shift the others.
  std::erase_if(routines_, [](auto& r) { return r->done; });
}

Entity* Engine::Find(std::string_view name) const {
  for (auto& e : entities_)
    if (e->IsAlive() && e->name == name && e->activeInHierarchy()) return e.get();
  return nullptr;
}

Entity* Engine::FindWithTag(std::string_view tag) const {
  for (auto& e : entities_)
    if (e->IsAlive() && e->tag == tag && e->activeInHierarchy()) return e.get();
  return nullptr;
}

std::vector<Entity*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  for (auto& e : entities_)
    if (e->IsAlive() && e->tag == tag && e->activeInHierarchy()) out.push_back(e.get());
  return out;
}

// -------------------------------------------------------------------- scenes

void Engine::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
  hasPendingScene_ = true;
}

// The memory the scene just unloaded freed goes back to the system: the C
// library keeps freed pages for later allocations, and the next scene's
// allocations, of other sizes, would otherwise leave more of them behind at
// every load.
// The C library gives each thread that meets another in malloc an arena of
// its own, up to eight a core, and every arena keeps the pages freed into it:
// with the raster workers and their band threads the game's resident memory
// grew with every level loaded, by megabytes over a thousand loads. One arena
// serves the main thread and the workers (whose allocations are few and
// large) with no such growth, and a third less memory in all.
void Engine::UseFewMallocArenas() {
#if defined(__GLIBC__)
  static const bool once = mallopt(M_ARENA_MAX, 1) != 0;
  (void)once;
#endif
}

void Engine::ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Engine::NewScene(std::string name) {
  for (auto& [t, s] : systems_) s->SceneUnloading();
  for (auto& e : entities_)
    if (!e->keptAcrossLoads()) MarkDestroyed(e.get());
  destroyPending_ = true;
  RemoveDestroyed();
  ReturnFreedMemory();
  scene_ = std::make_unique<Scene>(std::move(name));
  levelLoadMicros_ = timeMicros_;
}

bool Engine::LoadSceneNow(std::string_view name) {
  std::string display = "Scenes/" + std::string(name) + ".json";
  std::shared_ptr<Template> sceneTemplate;
  if (!Resources::IsSafeScene(name)) {
    Log::Error("SCENES: refused scene '" + std::string(name) + "': it must stay inside the Scenes folder");
  } else {
    sceneTemplate = Template::FromFile(Resources::AssetsRoot() / "Scenes" / (std::string(name) + ".json"), display);
    if (sceneTemplate && !sceneTemplate->root().is_object()) {
      Log::Error(display + ": a scene must be an object with \"entities\"");
      sceneTemplate.reset();
    }
  }
  NewScene(std::string(name));
  if (!sceneTemplate) return false;
  scene_->SetSettings(sceneTemplate->root().value("settings", nlohmann::json::object()));
  if (!InstantiateScene(*sceneTemplate)) return false;
  auto callbacks = sceneLoaded_;
  for (auto& [id, cb] : callbacks) cb(*scene_);
  return true;
}

void Engine::DoLoadScene(const std::string& name) { LoadSceneNow(name); }

int Engine::AddSceneLoaded(std::function<void(Scene&)> callback) {
  int id = nextCallbackId_++;
  sceneLoaded_.emplace_back(id, std::move(callback));
  return id;
}

void Engine::RemoveSceneLoaded(int id) {
  std::erase_if(sceneLoaded_, [id](auto& p) { return p.first == id; });
}

void Engine::MakePersistent(Entity* root) {
  root->persistent_ = true;
  std::vector<Entity*> all;
  root->CollectHierarchy(all);
  for (Entity* e : all) e->scene_ = persistentScene_.get();
}

// ------------------------------------------------------------------ routines

namespace {

// The one report of a routine stopped by an exception, thrown from its body
// or from the condition it waits on.
void LogRoutineException(std::exception_ptr thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& e) {
    Log::Error(std::string("ROUTINE: stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("ROUTINE: stopped by an exception");
  }
}

// Whether a routine's wait condition holds. A condition that throws stops
// its routine as an exception in the routine's body would: logged, never
// resumed, and the frame goes on.
bool ConditionHolds(const std::function<bool()>& condition, bool& threw) {
  if (!condition) return true;
  try {
    return condition();
  } catch (...) {
    LogRoutineException(std::current_exception());
    threw = true;
    return false;
  }
}

}  // namespace

void Routine::promise_type::unhandled_exception() { LogRoutineException(std::current_exception()); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  // Release hands over the coroutine frame, so every way out from here must store it or destroy
  // it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner || !owner->IsAlive() || !owner->entity_->activeInHierarchy()) {
    h.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, owner, owner->Life(), h, frame_});
  RoutineEntry& r = *entry;
  routines_.push_back(std::move(entry));
  uint64_t id = r.id;
  ResumeRoutine(r);
  return RoutineHandle{id};
}

void Engine::ResumeRoutine(RoutineEntry& r) {
  r.handle.promise().wait = {};
  r.running = true;
  r.handle.resume();
  r.running = false;
  // StopRoutine leaves the frame of a running routine alone, since destroying a coroutine that is
  // not suspended is undefined behaviour. It is destroyed here, once resume has returned.
  if (r.done || r.handle.done()) {  // finished, or stopped from inside
    r.done = true;
    r.handle.destroy();
    r.handle = {};
    return;
  }
  // A wait begun inside a physics step may end in the frame the step runs in.
  r.waitFrame = inFixedStep_ && stepGrid_ ? frame_ - 1 : frame_;
}

void Engine::RunRoutines(WaitKind phase) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.done || !r.ownerLife->alive) continue;
    RoutineWait& w = r.handle.promise().wait;
    bool due = false;
    // Step and end-of-frame waits skip the waitFrame test, so an EndOfFrame wait begun in Update
    // ends in the same frame.
    if (phase == WaitKind::FixedStep) {
      due = w.kind == WaitKind::FixedStep;
    } else if (phase == WaitKind::EndOfFrame) {
      due = w.kind == WaitKind::EndOfFrame;
    } else if (r.waitFrame < frame_) {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame: due = true; break;
        // Game-time waits end in a frame on a step boundary, so a chain of
        // waits keeps the same pace against the physics at any frame rate.
        case WaitKind::Seconds: due = timeMicros_ >= w.untilMicros && atStepBoundary(); break;
        case WaitKind::RealSeconds: due = realMicros_ >= w.untilMicros; break;
        case WaitKind::Condition: {
          bool threw = false;
          due = ConditionHolds(w.condition, threw);
          if (threw) {
            // This destroys the coroutine frame that w refers to, so w must not be touched
            // afterwards.
            StopRoutine(RoutineHandle{r.id});
            continue;
          }
          break;
        }
        // An id no longer in routines_ counts as finished, so waiting on a routine already removed
        // does not hang.
        case WaitKind::Routine: due = !IsRunning(RoutineHandle{w.routineId}); break;
        default: break;
      }
    }
    if (due) ResumeRoutine(r);
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id && !r->done) {
      r->done = true;
      // A routine may stop itself; its frame is destroyed once it has suspended.
      if (r->handle && !r->running) {
        r->handle.destroy();
        r->handle = {};
      }
    }
}

void Engine::StopRoutines(Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner && !r->done) StopRoutine(RoutineHandle{r->id});
}

bool Engine::IsRunning(RoutineHandle handle) const {
  for (auto& r : routines_)
    if (r->id == handle.id) return !r->done;
  return false;
}

// The deadline is fixed at the call. Seconds(0.05) at 1000000 gives 1050000; with grid lines every
// 20000 from 0, the routine resumes in the frame that ends at 1060000.
WaitAwaiter Seconds(float s) {
  return {{WaitKind::Seconds, Engine::Current().timeMicros() + static_cast<int64_t>(static_cast<double>(s) * 1e6 + 0.5), {}, 0}};
}
WaitAwaiter RealSeconds(float s) {
  return {{WaitKind::RealSeconds, Engine::Current().realtimeMicros() + static_cast<int64_t>(static_cast<double>(s) * 1e6 + 0.5), {}, 0}};
}
WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, {}, 0}}; }
WaitAwaiter NextFixedStep() { return {{WaitKind::FixedStep, 0, {}, 0}}; }
WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}, 0}}; }
WaitAwaiter Until(std::function<bool()> condition) { return {{WaitKind::Condition, 0, std::move(condition), 0}}; }
WaitAwaiter StepBoundary(bool later) {
  Engine& engine = Engine::Current();
  const int64_t now = engine.timeMicros();
  // Time must also move past now: in a paused game stepDue_ stays set and would end the wait on
  // the same line.
  WaitAwaiter w{{WaitKind::Condition, 0, [&engine, now] { return engine.atStepBoundary() && engine.timeMicros() > now; }, 0}};
  // Inside a step, atStepBoundary already speaks of this frame's end, not of the line being
  // stepped, so the wait is not skipped there.
  w.ready = !later && engine.atStepBoundary() && !engine.inFixedStep();
  if (!later) w.wait.condition = [&engine] { return engine.atStepBoundary(); };
  return w;
}

}  // namespace bq
