#pragma once
// The engine: owns entities, runs the frame loop on one thread, schedules
// timed routines and loads scenes and templates.
//
// One frame (Tick):
//   advance game time (scaled)
//   the physics step due (50 Hz): step hooks, step routines, systems' FixedStep
//   systems' PreUpdate (input)
//   Start of new components, frame hooks, routines due, systems' PostUpdate (tweens)
//   late hooks, systems' Render
//   end-of-frame routines, systems' EndOfFrame, removal of destroyed entities,
//   then a requested scene load.
//
// Physics steps lie on a fixed grid of game time, every 20 ms from the last
// RestartFixedSteps (a level's start). A frame that crosses a grid line is
// run as two frames, one ending on the line, so the game's own hooks run at
// every line whatever the frame rate; only the last of them is drawn. The
// step from a line runs at the start of the next frame, and game time inside
// it reads as the line's time. So a step sees exactly what the game did up to
// its line, and what a frame rate changes is only how often it is drawn.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/draw_poses.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/system.h"

namespace bq {

class Template;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine the static facilities (Time, Find, ...) talk to.
  static Engine& Current();
  static bool HasCurrent();

  /// Runs one frame of the given length in unscaled microseconds.
  void Tick(int64_t frameMicros);
  /// Runs frames of `frameMicros` until `seconds` of unscaled time have passed.
  void RunFor(double seconds, int64_t frameMicros = 16667);

  // Entities.
  Entity* CreateEntity(std::string name, Entity* parent = nullptr);
  /// Builds a template's entity tree under `parent`; nullptr (logged) when the template is bad.
  Entity* Instantiate(const Template& tmpl, Entity* parent = nullptr);
  Entity* Instantiate(const Template& tmpl, Entity* parent, Vec3 position, Quat rotation);
  /// Builds a template with its root inactive: no hook runs until it is activated.
  Entity* InstantiateInactive(const Template& tmpl, Entity* parent = nullptr);
  /// Destroys an entity (with its children) or a component, now or after a delay in game time.
  void Destroy(Object* object, float delaySeconds = 0);
  /// First active entity with that name, in creation order.
  Entity* Find(std::string_view name) const;
  Entity* FindWithTag(std::string_view tag) const;
  std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType() const;
  template <class T> std::vector<T*> FindObjectsOfType() const;
  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }

  // Scenes.
  Scene& activeScene() { return *scene_; }
  /// Loads "<assets>/Scenes/<name>.json" at the end of this frame.
  void LoadScene(std::string name);
  /// Loads a scene at once (used at start-up and by tests). False when the file is bad.
  bool LoadSceneNow(std::string_view name);
  /// Replaces the scene with an empty one of that name, at once.
  void NewScene(std::string name);
  /// Called after every scene load; returns an id for RemoveSceneLoaded.
  int AddSceneLoaded(std::function<void(Scene&)> callback);
  void RemoveSceneLoaded(int id);

  // Systems.
  template <class T> T* AddSystem(std::unique_ptr<T> system);
  template <class T> T* GetSystem() const;

  // Routines.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(Component* owner);
  bool IsRunning(RoutineHandle handle) const;

  // Clock (see Time for the static view).
  /// Game time; inside a physics step, the time of the step's grid line.
  int64_t timeMicros() const { return inFixedStep_ ? stepTimeMicros_ : timeMicros_; }
  int64_t realtimeMicros() const { return realMicros_; }
  int64_t levelLoadMicros() const { return levelLoadMicros_; }
  int frameCount() const { return frame_; }
  float timeScale = 1.f;
  int targetFrameRate = -1;
  float deltaTime() const;
  float unscaledDeltaTime() const { return static_cast<float>(frameRealMicros_) / 1e6f; }
  bool inFixedStep() const { return inFixedStep_; }
  /// Where drawing stands between the last two physics steps (0..1): 1 shows
  /// the last stepped pose, less lies that far from the one before it.
  float fixedStepFraction() const;
  /// Puts the next physics step on a fresh grid: it is step 0 and comes
  /// 20 ms of game time from now. What happens before it in this frame is
  /// what it sees.
  void RestartFixedSteps();
  /// Steps run since the last RestartFixedSteps (or since the start).
  int64_t fixedStepIndex() const { return fixedStepIndex_; }
  /// Game time of the grid's origin (the last RestartFixedSteps).
  int64_t fixedOriginMicros() const { return fixedOriginMicros_; }
  /// This frame ends on a grid line: what the game does now is seen by the
  /// next step, at any frame rate.
  /// Before the first RestartFixedSteps there is no grid: steps run as they
  /// fall due and every frame counts as a boundary.
  bool atStepBoundary() const { return stepDue_ || !stepGrid_; }

  // Drawing.
  /// Where the entities moved by physics steps are drawn in this picture.
  const DrawPoses& drawPoses() const { return drawPoses_; }
  DrawPoses& drawPoses() { return drawPoses_; }
  /// Called by the drawing before each picture: the systems place the drawn
  /// poses for the present moment (System::BeforeDraw).
  void PrepareDraw();

 private:
  static void UseFewMallocArenas();
  static void ReturnFreedMemory();
  friend class Entity;
  friend class Component;
  friend class TemplateBuilder;

  struct RoutineEntry;
  void RunRoutines(WaitKind phase);
  void ResumeRoutine(RoutineEntry& r);
  void RunFrame(int64_t scaledMicros, int64_t realMicros, bool drawn);
  void RunLooseFrame(int64_t scaledMicros, int64_t realMicros);
  void RunFrameHooks(bool drawn);
  void RunFixedStep(int64_t lineMicros);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void ApplyActivation(Entity* e, bool active);
  void MakePersistent(Entity* root);
  bool InstantiateScene(const Template& sceneTemplate);
  void DiscardUnbuilt(const std::vector<Entity*>& created);
  Entity* InstantiatePlaced(const Template& tmpl, Entity* parent, const Vec3* position, const Quat* rotation,
                            bool active = true);
  void RunComponents(void (Component::*hook)());
  void StartPending();
  void ProcessDelayedDestroys();
  void RemoveDestroyed();
  void DoLoadScene(const std::string& name);
  void Register(Component* c);
  void Awaken(Entity* root);
  void MarkDestroyed(Entity* e);
  void DestroyComponentHooks(Component* c);

  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Component*> components_;  // in creation order
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  std::vector<std::pair<int64_t, Ref<Object>>> delayedDestroys_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded_;
  std::vector<Ref<Component>> startQueue_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistentScene_;
  int building_ = 0;  // > 0 while a template is being built: hooks wait
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool destroyPending_ = false;
  uint64_t nextRoutineId_ = 1;
  int nextCallbackId_ = 1;
  int64_t timeMicros_ = 0, realMicros_ = 0, levelLoadMicros_ = 0;
  int64_t frameScaledMicros_ = 0, frameRealMicros_ = 0;
  double scaledRemainder_ = 0;
  int64_t sinceLine_ = 0;         // game time since the last grid line, below one step
  bool stepDue_ = true;           // the last frame ended on a line whose step has not run
  int64_t fixedStepIndex_ = 0, fixedOriginMicros_ = 0;
  int64_t stepTimeMicros_ = 0;    // the line of the step running now
  bool stepPassed_ = true;        // this frame is past the point where its step runs
  bool stepGrid_ = false;         // a level has put the steps on a grid
  bool restartedEarly_ = false;   // RestartFixedSteps came before that point
  bool restartedInFrame_ = false; // RestartFixedSteps came during the frame running now
  int frame_ = 0;
  bool inFixedStep_ = false;
  DrawPoses drawPoses_;
  Engine* previous_ = nullptr;
};

template <class T>
T* Engine::FindObjectOfType() const {
  for (auto& e : entities_)
    if (e->IsAlive() && e->activeInHierarchy())
      if (T* t = e->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> out;
  for (auto& e : entities_)
    if (e->IsAlive() && e->activeInHierarchy())
      for (T* t : e->GetComponents<T>()) out.push_back(t);
  return out;
}

template <class T>
T* Engine::AddSystem(std::unique_ptr<T> system) {
  T* raw = system.get();
  systems_.emplace_back(typeid(T), std::move(system));
  return raw;
}

template <class T>
T* Engine::GetSystem() const {
  for (auto& [type, s] : systems_)
    if (type == typeid(T)) return static_cast<T*>(s.get());
  for (auto& [type, s] : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace bq
