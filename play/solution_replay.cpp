#include "play/solution_replay.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "play/gameplay_controller.h"
#include "platform/engine/engine.h"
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
bool Step(bq::Engine& engine, int64_t start, const SolutionReplay::FrameHook& hook, int64_t frame) {
  engine.Tick(frame);
  return !hook || hook(Since(engine, start));
}

ReplayResult Finish(bq::Engine& engine, float limit, int64_t start, const SolutionReplay::FrameHook& hook,
                    bool stopped, int64_t frame = kFrame) {
  ReplayResult r;
  while (!stopped && Since(engine, start) < limit && !Won()) stopped = !Step(engine, start, hook, frame);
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

std::optional<Solution> Solution::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  auto fail = [&](const std::string& what) -> std::optional<Solution> {
    bq::Log::Error(file.string() + ": " + what);
    return std::nullopt;
  };
  if (!in) return fail("cannot open the file");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  Solution s;
  if (!j.contains("level") || !j["level"].is_number_integer()) return fail("field 'level': expected a whole number");
  s.level = j["level"].get<int>();
  if (!j.contains("stars") || !j["stars"].is_number_integer()) return fail("field 'stars': expected a whole number");
  s.stars = j["stars"].get<int>();
  if (s.stars < 0 || s.stars > 3) return fail("field 'stars': expected 0 to 3");
  if (j.contains("timeLimit")) {
    if (!j["timeLimit"].is_number()) return fail("field 'timeLimit': expected a number");
    s.timeLimit = j["timeLimit"].get<float>();
  }
  if (j.contains("shotTime")) {
    if (!j["shotTime"].is_number()) return fail("field 'shotTime': expected a number");
    s.shotTime = j["shotTime"].get<float>();
  }
  if (!j.contains("taps") || !j["taps"].is_array()) return fail("field 'taps': expected a list");
  float last = 0;
  for (size_t i = 0; i < j["taps"].size(); ++i) {
    const auto& t = j["taps"][i];
    std::string at = "field 'taps[" + std::to_string(i) + "]'";
    if (!t.is_object() || !t.contains("box") || !t["box"].is_string())
      return fail(at + ": expected {\"box\": path, \"time\": seconds}");
    if (!t.contains("time") || !t["time"].is_number()) return fail(at + " field 'time': expected a number");
    float time = t["time"].get<float>();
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

ReplayResult SolutionReplay::Run(bq::Engine& engine, const Solution& solution, const FrameHook& hook,
                                 const ReplayOptions& options) {
  const int64_t frame = options.frameMicros;
  StartLevel(engine, solution.level);
  int64_t start = engine.timeMicros();
  ReplayResult r;
  if (!Started(solution.level, r)) return r;
  int finger = 1;
  for (const SolutionTap& tap : solution.taps) {
    while (Since(engine, start) < tap.time && !Won())
      if (!Step(engine, start, hook, frame)) return Finish(engine, 0, start, hook, true, frame);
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
    bool go = Step(engine, start, hook, frame);
    bq::Input::InjectTouchUp(finger, {screen.x, screen.y});
    ++finger;
    // A tap that a box took breaks or blows it up at once.
    if (box && box->activeInHierarchy() && !options.missedTapsPlayOn) {
      r.problem = "the tap on '" + tap.box + "' at " + std::to_string(tap.time) + " s did nothing";
      return r;
    }
    if (!go) return Finish(engine, 0, start, hook, true, frame);
  }
  return Finish(engine, solution.timeLimit, start, hook, false, frame);
}

ReplayResult SolutionReplay::RunIdle(bq::Engine& engine, int level, float seconds) {
  StartLevel(engine, level);
  ReplayResult r;
  if (!Started(level, r)) return r;
  return Finish(engine, seconds, engine.timeMicros(), {}, false);
}
