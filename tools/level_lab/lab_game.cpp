/*
 * Runs levels without a window, to list their boxes, find art outside the playfield and play out a
 * list of taps. The LabGame constructor does the setup shared by the whole process: assets,
 * loaders, types, the data folder and the sounds. Each query then opens a Session, starts the
 * level in its engine and copies what it finds into plain values, since the engine ends with the
 * Session. GameMaster and Input are shared state that a Session resets at both ends, so two must
 * not overlap.
 */
#include "tools/level_lab/lab_game.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/game_master.h"
#include "play/gameplay_controller.h"
#include "core/game_random.h"
#include "frontend/game_types.h"
#include "pieces/box_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_system.h"
#include "platform/pool/pool_types.h"
#include "platform/render/anim/anim.h"
#include "platform/render/anim/skeleton_data.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace lab {

namespace {

// One headless game: the systems a level needs, as the executable installs them.
struct Session {
  // Being a member, the engine is destroyed after the destructor's body, so the resets there run
  // while it still exists.
  bq::Engine engine;
  Session() {
    GameMaster::ResetRun();
    bq::Preferences::OpenInMemory();
    bq::Input::Reset();
    bq::Screen::SetSize(1280, 720);
    bq::PhysicsSystem::Install(engine);
    bq::TweenSystem::Install(engine);
    bq::AudioSystem::Install(engine, bq::AudioBackend::Silent);
    bq::InputSystem::Install(engine);
    bq::UISystem::Install(engine);
    // The same seed for each session: attempts differ by their taps and clock, not by luck.
    GameRandom::Seed(7);
  }
  ~Session() {
    bq::Input::Reset();
    GameMaster::ResetRun();
  }
};

// Null means a box that the lab does not list; Collect skips it.
const char* KindOf(const BoxController& box) {
  switch (box.boxType) {
    case BoxController::BoxType::CanBeDestroy: return "wood";
    case BoxController::BoxType::CanMakeExplosion: return "blast";
    default: return nullptr;
  }
}

// Walks the tree depth first and names each box by the path below the starting entity, whose own
// name is left out: a child "A" with a child "B" gives "A/B". The walk goes on below a box too, so
// nested ones are found.
void Collect(const bq::Entity& e, const std::string& path, std::vector<Box>& out) {
  for (const bq::Entity* child : e.children()) {
    std::string p = path.empty() ? child->name : path + "/" + child->name;
    if (const auto* box = child->GetComponent<BoxController>(); box && child->activeInHierarchy())
      if (const char* kind = KindOf(*box)) out.push_back({p, kind, child->position().x, child->position().y});
    Collect(*child, p, out);
  }
}

}  // namespace

// Everything a level loads that is costly to load again: held here, the
// resource cache keeps it between attempts.
struct LabGame::Keep {
  // A shared_ptr<void> can hold resources of any type and still frees each one correctly.
  std::vector<std::shared_ptr<void>> held;
};

LabGame::LabGame(const std::string& assets) : keep_(std::make_unique<Keep>()) {
  bq::Log::SetConsole(true, false);  // warnings and errors only
  bq::Resources::SetAssetsRoot(assets);
  bq::Template::RegisterResourceLoader();
  RegisterGameTypes();
  bq::RegisterUITypes();
  bq::RegisterAnimTypes();
  bq::RegisterPoolTypes();
  bq::SkeletonData::RegisterResourceLoader();
  bq::Application::SetEditor(false);
  // The process id keeps labs running at the same time out of each other's folder.
  auto data = std::filesystem::temp_directory_path() / ("brisquel-level-lab-" + std::to_string(::getpid()));
  bq::Paths::SetDataDir(data);
  for (const char* folder : {"Sounds", "Music"})
    for (auto& [name, clip] : bq::Resources::LoadAll<bq::AudioClip>(folder)) keep_->held.push_back(clip);
}

LabGame::~LabGame() {
  std::error_code ec;
  // Removes the folder that Paths names at this moment. The error code keeps a failed removal from
  // throwing out of the destructor.
  std::filesystem::remove_all(bq::Paths::DataDir(), ec);
}

std::vector<Box> LabGame::Boxes(int level) {
  Session s;
  SolutionReplay::StartLevel(s.engine, level);
  std::vector<Box> boxes;
  if (GameMaster::Gameplay && GameMaster::Gameplay->levelPanel) Collect(*GameMaster::Gameplay->levelPanel, "", boxes);
  // Stable, so boxes at the same x keep their order in the tree and the list comes out the same
  // each time.
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
  return boxes;
}

std::vector<Overhang> LabGame::OutOfFrame(int level) {
  Session s;
  SolutionReplay::StartLevel(s.engine, level);
  std::vector<Overhang> out;
  if (!GameMaster::Gameplay || !GameMaster::Gameplay->levelPanel) return out;
  const bq::Entity& root = *GameMaster::Gameplay->levelPanel;
  // Sprites that are switched off or have no picture draw nothing and are passed over.
  for (const bq::SpriteRenderer* r : root.GetComponentsInChildren<bq::SpriteRenderer>()) {
    if (!r->enabled() || !r->sprite) continue;
    std::string path;
    for (const bq::Entity* e = &r->entity(); e && e != &root; e = e->parent())
      path = path.empty() ? e->name : e->name + "/" + path;
    // The level's own root is "Level_N"; its groups come next.
    if (auto slash = path.find('/'); slash != std::string::npos && path.rfind("Level_", 0) == 0)
      path = path.substr(slash + 1);
    // These are prefix tests on the path with the level's root taken off: "Level_12/Ground/Ground"
    // has become "Ground/Ground" by now and is skipped.
    if (path.rfind("Background Props", 0) == 0 || path.rfind("Ground/Ground", 0) == 0) continue;
    bq::Rect b = r->WorldBounds();
    // A hair of slack: art that ends exactly on the line does not cross it.
    const float slack = 0.005f;
    // With the slack, a right edge at 1.404 still counts as inside and one at 1.41 does not.
    bool out_of_frame = b.x < -kPlayfieldHalfWidth - slack || b.xMax() > kPlayfieldHalfWidth + slack;
    for (const HeaderPart& h : kHeaderParts)
      out_of_frame |= b.yMax() > h.bottom + slack && b.xMax() > h.x0 && b.x < h.x1;
    // A header part is hit when the art reaches above its bottom and their x ranges overlap. Art
    // from x 0.3 to 0.5 with its top at 0.8 hits the part from -0.39 to 0.39, whose bottom is 0.7.
    if (out_of_frame) out.push_back({path, b.x, b.y, b.xMax(), b.yMax()});
  }
  return out;
}

// A phase of 5000 ticks the new engine by 5 ms before the level starts, a quarter of a 20 ms
// physics step.
Outcome LabGame::Play(int level, const std::vector<SolutionTap>& taps, const Clock& clock, float timeLimit) {
  Session s;
  // An empty frame first: the level then starts that far into a physics step.
  if (clock.phaseMicros > 0) s.engine.Tick(clock.phaseMicros);
  Solution solution;
  solution.level = level;
  solution.stars = 3;
  solution.timeLimit = timeLimit;
  solution.taps = taps;
  // Sorts the solution's own copy, so the caller's list keeps its order; taps at the same time
  // stay as they were given.
  std::stable_sort(solution.taps.begin(), solution.taps.end(),
                   [](const SolutionTap& a, const SolutionTap& b) { return a.time < b.time; });
  ReplayOptions options;
  options.fps = clock.fps;
  options.width = 1280;
  options.height = 720;
  options.missedTapsPlayOn = true;
  ReplayResult r = SolutionReplay::Run(s.engine, solution, options);
  // A win counts as at least one star, so that 0 stars means a loss and nothing else.
  return {r.won, r.won ? std::max(1, r.stars) : 0, r.winTime, r.problem};
}

}  // namespace lab
