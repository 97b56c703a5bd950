#include "play/solution_replay.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "play/gameplay_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_read.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr int64_t kFrame = 16667;

// The run-long controllers, as the menu scene holds them.
constexpr const char* kRunLong = R"({"name":"Run-long controllers","children":[
  {"name":"GameMaster","components":[{"type":"GameMaster"}]},
  {"name":"ProfileController","components":[{"type":"ProfileController","maxLevel":72}]},
  {"template":"Prefabs/SoundController"}]})";

// The level was started (StartLevel checked it) and its win check has since
// cleared the in-play flag.
bool Won() { return GameMaster::Gameplay && !GameMaster::isGameStart; }

// Notes the moment the level is won, in the very frame (frames are cut at
// the step boundaries, and a replay's frame may span several of them): the
// step reached, the bodies' state and the boundary the win falls before.
class WinWatch : public bq::Component {
 public:
  bool seen = false;
  int64_t steps = 0, micros = 0;
  uint64_t hash = 0;

  void LateUpdate() override {
    if (seen || !Won()) return;
    seen = true;
    bq::Engine& engine = entity().engine();
    steps = engine.fixedStepIndex();
    const int64_t step = bq::Time::kFixedStepMicros;
    micros = (engine.timeMicros() - engine.fixedOriginMicros() + step - 1) / step * step;
    if (bq::PhysicsSystem* physics = bq::PhysicsSystem::Current()) hash = physics->StateHash();
  }
};

// The frames of one replay, `fps` a second, on the level's own clock.
class Frames {
 public:
  Frames(bq::Engine& engine, const ReplayOptions& o, const SolutionReplay::FrameHook& hook)
      : engine_(engine), frame_((1000000 + (o.fps > 0 ? o.fps : 60) / 2) / (o.fps > 0 ? o.fps : 60)), hook_(hook) {
    watcher_ = engine.CreateEntity("Replay Win Watch");
    watch_ = watcher_->AddComponent<WinWatch>();
  }
  ~Frames() {
    if (watcher_) engine_.Destroy(watcher_.get());
  }

  int64_t Micros() const { return engine_.timeMicros() - engine_.fixedOriginMicros(); }
  float Since() const { return static_cast<float>(static_cast<double>(Micros()) / 1e6); }

  // One frame (of `micros`, or a whole one); false when the hook asks to stop.
  bool Step(int64_t micros = 0) {
    engine_.Tick(micros > 0 ? micros : frame_);
    return !hook_ || hook_(Since());
  }
  // Whole frames up to `micros` of level time, then a short one onto it.
  bool StepTo(int64_t micros) {
    while (Micros() + frame_ <= micros && !Won())
      if (!Step()) return false;
    if (Micros() < micros && !Won()) return Step(micros - Micros());
    return true;
  }

  ReplayResult Finish(float limit, bool stopped) {
    ReplayResult r;
    while (!stopped && Since() < limit && !Won()) stopped = !Step();
    r.won = Won();
    WinWatch* watch = watch_.get();
    if (r.won && watch && watch->seen) {
      r.winTime = static_cast<float>(static_cast<double>(watch->micros) / 1e6);
      r.steps = static_cast<int>(watch->steps);
      r.stateHash = watch->hash;
    } else {
      if (r.won) r.winTime = Since();
      r.steps = static_cast<int>(engine_.fixedStepIndex());
      if (bq::PhysicsSystem* physics = bq::PhysicsSystem::Current()) r.stateHash = physics->StateHash();
    }
    if (r.won) r.stars = GameMaster::Gameplay->star;
    return r;
  }

 private:
  bq::Engine& engine_;
  int64_t frame_;  // microseconds
  SolutionReplay::FrameHook hook_;
  bq::Ref<bq::Entity> watcher_;
  bq::Ref<WinWatch> watch_;
};

bool Started(int level, ReplayResult& r) {
  if (GameMaster::Gameplay && GameMaster::Gameplay->levelPanel && GameMaster::isGameStart) return true;
  r.problem = "level " + std::to_string(level) + " did not start";
  return false;
}

void UseScreen(const ReplayOptions& o) {
  if (o.width > 0 && o.height > 0) bq::Screen::SetSize(o.width, o.height);
}

}  // namespace

namespace {

// The longest replay a solution may ask for, in seconds of game time.
constexpr double kMaxTimeLimit = 600;

// A number of seconds that a float holds: finite, from 0 to `most`.
bool ReadSeconds(const nlohmann::json& v, double most, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || d < 0 || d > most) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

std::optional<Solution> Solution::Load(const std::filesystem::path& file) {
  auto fail = [&](const std::string& what) -> std::optional<Solution> {
    bq::Log::Error(file.string() + ": " + what);
    return std::nullopt;
  };
  std::string text;
  if (bq::FileReadResult read = bq::ReadWholeFile(file, text, size_t(16) << 20); !read.ok())
    return fail("cannot open the file (" + read.reason + ")");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  Solution s;
  auto whole = [&](const char* key, int least, int most, int& out) {
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    int64_t v = j[key].get<int64_t>();
    if (j[key].is_number_unsigned() && j[key].get<uint64_t>() > uint64_t(most)) return false;
    if (v < least || v > most) return false;
    out = static_cast<int>(v);
    return true;
  };
  if (!whole("level", 1, 9999, s.level)) return fail("field 'level': expected a level number, 1 or more");
  if (!j.contains("stars") || !j["stars"].is_number_integer()) return fail("field 'stars': expected a whole number");
  if (!whole("stars", 0, 3, s.stars)) return fail("field 'stars': expected 0 to 3");
  if (j.contains("timeLimit") && (!ReadSeconds(j["timeLimit"], kMaxTimeLimit, s.timeLimit) || s.timeLimit <= 0))
    return fail("field 'timeLimit': expected a number of seconds above 0, at most 600");
  if (j.contains("shotTime")) {
    float shot = 0;
    if (!ReadSeconds(j["shotTime"], kMaxTimeLimit, shot))
      return fail("field 'shotTime': expected a number of seconds from 0 to 600");
    s.shotTime = shot;
  }
  if (!j.contains("taps") || !j["taps"].is_array()) return fail("field 'taps': expected a list");
  float last = 0;
  for (size_t i = 0; i < j["taps"].size(); ++i) {
    const auto& t = j["taps"][i];
    std::string at = "field 'taps[" + std::to_string(i) + "]'";
    if (!t.is_object() || !t.contains("box") || !t["box"].is_string())
      return fail(at + ": expected {\"box\": path, \"time\": seconds}");
    float time = 0;
    if (!t.contains("time") || !ReadSeconds(t["time"], kMaxTimeLimit, time))
      return fail(at + " field 'time': expected a number of seconds from 0 to 600");
    if (time < last) return fail(at + " field 'time': taps must be listed in time order");
    last = time;
    s.taps.push_back({t["box"].get<std::string>(), time});
  }
  return s;
}

std::filesystem::path Solution::FileFor(int level) {
  return bq::Resources::ResourcesRoot() / "Prefabs/Levels" / ("Level_" + std::to_string(level) + ".solution.json");
}

void SolutionReplay::StartLevel(bq::Engine& engine, int level) {
  // A player who reached this level: everything below it is open.
  bq::Preferences::SetInt(ProfileController::string_currentLevel, level);
  if (bq::Preferences::GetInt(ProfileController::string_unclockedLevel, 1) < level)
    bq::Preferences::SetInt(ProfileController::string_unclockedLevel, level);
  if (!GameMaster::instance) {
    auto t = bq::Template::FromJson(nlohmann::json::parse(kRunLong), "run-long controllers");
    engine.Instantiate(*t);
  }
  engine.LoadSceneNow("Level");
  engine.Tick(kFrame);  // the level controller's first frame creates the level
}

std::string StateHashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

ReplayResult SolutionReplay::Run(bq::Engine& engine, const Solution& solution, const ReplayOptions& options,
                                 const FrameHook& hook) {
  UseScreen(options);
  if (options.retry && GameMaster::Gameplay && GameMaster::Profile && GameMaster::Profile->currentLevel == solution.level) {
    GameMaster::Gameplay->CreateLevel();
    engine.Tick(0);  // the frame of the retry press: the old attempt is removed at its end
  } else {
    StartLevel(engine, solution.level);
  }
  // Creating the level put its physics steps on a grid of their own: step 0
  // comes 20 ms from the level's start, whatever ran before.
  Frames frames(engine, options, hook);
  ReplayResult r;
  if (!Started(solution.level, r)) return r;
  int finger = 1;
  for (const SolutionTap& tap : solution.taps) {
    // The tap acts at the step boundary at or after its time: the finger
    // comes down in the step before it, and the box is touched on the line.
    const int64_t step = bq::Time::kFixedStepMicros;
    // Times are read to a tenth of a millisecond, so a recorded boundary
    // (a multiple of 20 ms) is the same boundary after the float it is held in.
    const int64_t at = std::llround(static_cast<double>(tap.time) * 1e4) * 100;
    const int64_t line = (at + step - 1) / step * step;
    if (!frames.StepTo(line - step)) return frames.Finish(0, true);
    if (Won()) break;
    bq::Entity* level = GameMaster::Gameplay->levelPanel.get();
    bq::Ref<bq::Entity> box = level ? level->Find(tap.box) : nullptr;
    bq::Camera* cam = bq::Camera::main();
    if (!box && cam && options.missedTapsPlayOn) continue;
    if (!box || !cam) {
      r.problem = "no box '" + tap.box + "' at " + std::to_string(tap.time) + " s";
      return r;
    }
    bq::Vec3 p = box->position();
    bq::Vec3 screen = cam->WorldToScreenPoint({p.x, p.y, 0});
    bq::Input::InjectTouchDown(finger, {screen.x, screen.y});
    bool go = frames.Step();
    bq::Input::InjectTouchUp(finger, {screen.x, screen.y});
    ++finger;
    go = go && frames.StepTo(line);
    // A tap that a box took breaks or blows it up at once.
    if (box && box->activeInHierarchy() && !options.missedTapsPlayOn) {
      r.problem = "the tap on '" + tap.box + "' at " + std::to_string(tap.time) + " s did nothing";
      return r;
    }
    if (!go) return frames.Finish(0, true);
  }
  return frames.Finish(solution.timeLimit, false);
}

ReplayResult SolutionReplay::RunIdle(bq::Engine& engine, int level, float seconds, const ReplayOptions& options) {
  UseScreen(options);
  StartLevel(engine, level);
  Frames frames(engine, options, {});
  ReplayResult r;
  if (!Started(level, r)) return r;
  return frames.Finish(seconds, false);
}

ReplayResult SolutionReplay::RunHeadless(const Solution& solution, const ReplayOptions& options) {
  ReplayOptions o = options;
  if (o.width <= 0 || o.height <= 0) {
    o.width = 1280;
    o.height = 720;
  }
  GameMaster::ResetRun();
  bq::Input::Reset();
  ReplayResult r;
  {
    bq::Engine engine;
    bq::Template::RegisterResourceLoader();
    bq::PhysicsSystem::Install(engine);
    bq::InputSystem::Install(engine);
    bq::UISystem::Install(engine);
    bq::TweenSystem::Install(engine);
    bq::AudioSystem::Install(engine, bq::AudioBackend::Silent);
    r = Run(engine, solution, o);
  }
  GameMaster::ResetRun();
  bq::Input::Reset();
  return r;
}
