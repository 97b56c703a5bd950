#include "play/solution_replay.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "pieces/box_controller.h"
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

bool Won() { return GameMaster::Gameplay && !GameMaster::isGameStart; }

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
  if (j.contains("timeLimit")) {
    if (!j["timeLimit"].is_number()) return fail("field 'timeLimit': expected a number");
    s.timeLimit = j["timeLimit"].get<float>();
  }
  if (!j.contains("taps") || !j["taps"].is_array()) return fail("field 'taps': expected a list");
  for (size_t i = 0; i < j["taps"].size(); ++i) {
    const auto& t = j["taps"][i];
    std::string at = "field 'taps[" + std::to_string(i) + "]'";
    if (!t.is_object() || !t.contains("box") || !t["box"].is_string()) return fail(at + ": expected {\"box\": path, \"time\": seconds}");
    if (!t.contains("time") || !t["time"].is_number()) return fail(at + " field 'time': expected a number");
    s.taps.push_back({t["box"].get<std::string>(), t["time"].get<float>()});
  }
  return s;
}

std::filesystem::path Solution::FileFor(int level) {
  return bq::Resources::ResourcesRoot() / "Prefabs/Levels" / ("Level_" + std::to_string(level) + ".solution.json");
}

void SolutionReplay::StartLevel(bq::Engine& engine, int level) {
  // A player who reached this level: everything below it is won.
  bq::Preferences::SetInt(ProfileController::string_currentLevel, level);
  if (bq::Preferences::GetInt(ProfileController::string_unclockedLevel, 1) < level)
    bq::Preferences::SetInt(ProfileController::string_unclockedLevel, level);
  if (!GameMaster::instance) {
    auto t = bq::Template::FromJson(nlohmann::json::parse(kRunLong), "run-long controllers");
    engine.Instantiate(*t);
  }
  engine.LoadSceneNow("Level");
}

static ReplayResult Finish(bq::Engine& engine, float limit, double start) {
  ReplayResult r;
  while (engine.timeMicros() / 1e6 - start < limit && !Won()) engine.Tick(kFrame);
  r.won = Won();
  if (r.won) {
    r.winTime = static_cast<float>(engine.timeMicros() / 1e6 - start);
    r.stars = GameMaster::Gameplay->star;
  }
  return r;
}

ReplayResult SolutionReplay::Run(bq::Engine& engine, const Solution& solution) {
  StartLevel(engine, solution.level);
  double start = engine.timeMicros() / 1e6;
  ReplayResult r;
  if (!GameMaster::Gameplay || !GameMaster::Gameplay->levelPanel) {
    r.problem = "level " + std::to_string(solution.level) + " did not start";
    return r;
  }
  int finger = 1;
  for (const SolutionTap& tap : solution.taps) {
    while (engine.timeMicros() / 1e6 - start < tap.time && !Won()) engine.Tick(kFrame);
    if (Won()) break;
    bq::Entity* level = GameMaster::Gameplay->levelPanel.get();
    bq::Entity* box = level ? level->Find(tap.box) : nullptr;
    bq::Camera* cam = bq::Camera::main();
    if (!box || !cam) {
      r.problem = "no box '" + tap.box + "' at " + std::to_string(tap.time) + " s";
      return r;
    }
    bq::Vec3 screen = cam->WorldToScreenPoint(box->position());
    bq::Input::InjectTouchDown(finger, {screen.x, screen.y});
    engine.Tick(kFrame);
    bq::Input::InjectTouchUp(finger, {screen.x, screen.y});
    ++finger;
  }
  return Finish(engine, solution.timeLimit, start);
}

ReplayResult SolutionReplay::RunIdle(bq::Engine& engine, int level, float seconds) {
  StartLevel(engine, level);
  return Finish(engine, seconds, engine.timeMicros() / 1e6);
}
