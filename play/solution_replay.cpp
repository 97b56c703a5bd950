#include "play/solution_replay.h"

#include <cmath>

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
#include "platform/render/camera.h"
#include "platform/render/input.h"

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

float Since(const bq::Engine& engine, int64_t start) {
  return static_cast<float>(static_cast<double>(engine.timeMicros() - start) / 1e6);
}

// One frame; false when the hook asks to stop.
bool Step(bq::Engine& engine, int64_t start, const SolutionReplay::FrameHook& hook) {
  engine.Tick(kFrame);
  return !hook || hook(Since(engine, start));
}

ReplayResult Finish(bq::Engine& engine, float limit, int64_t start, const SolutionReplay::FrameHook& hook,
                    bool stopped) {
  ReplayResult r;
  while (!stopped && Since(engine, start) < limit && !Won()) stopped = !Step(engine, start, hook);
  r.won = Won();
  if (r.won) {
    r.winTime = Since(engine, start);
    r.stars = GameMaster::Gameplay->star;
  }
  return r;
}

bool Started(int level, ReplayResult& r) {
  if (GameMaster::Gameplay && GameMaster::Gameplay->levelPanel && GameMaster::isGameStart) return true;
  r.problem = "level " + std::to_string(level) + " did not start";
  return false;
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

ReplayResult SolutionReplay::Run(bq::Engine& engine, const Solution& solution, const FrameHook& hook) {
  StartLevel(engine, solution.level);
  int64_t start = engine.timeMicros();
  ReplayResult r;
  if (!Started(solution.level, r)) return r;
  int finger = 1;
  for (const SolutionTap& tap : solution.taps) {
    while (Since(engine, start) < tap.time && !Won())
      if (!Step(engine, start, hook)) return Finish(engine, 0, start, hook, true);
    if (Won()) break;
    bq::Entity* level = GameMaster::Gameplay->levelPanel.get();
    bq::Ref<bq::Entity> box = level ? level->Find(tap.box) : nullptr;
    bq::Camera* cam = bq::Camera::main();
    if (!box || !cam) {
      r.problem = "no box '" + tap.box + "' at " + std::to_string(tap.time) + " s";
      return r;
    }
    bq::Vec3 p = box->position();
    bq::Vec3 screen = cam->WorldToScreenPoint({p.x, p.y, 0});
    bq::Input::InjectTouchDown(finger, {screen.x, screen.y});
    bool go = Step(engine, start, hook);
    bq::Input::InjectTouchUp(finger, {screen.x, screen.y});
    ++finger;
    // A tap that a box took breaks or blows it up at once.
    if (box && box->activeInHierarchy()) {
      r.problem = "the tap on '" + tap.box + "' at " + std::to_string(tap.time) + " s did nothing";
      return r;
    }
    if (!go) return Finish(engine, 0, start, hook, true);
  }
  return Finish(engine, solution.timeLimit, start, hook, false);
}

ReplayResult SolutionReplay::RunIdle(bq::Engine& engine, int level, float seconds) {
  StartLevel(engine, level);
  ReplayResult r;
  if (!Started(level, r)) return r;
  return Finish(engine, seconds, engine.timeMicros(), {}, false);
}
