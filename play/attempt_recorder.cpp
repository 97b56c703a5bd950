#include "play/attempt_recorder.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/game_master.h"
#include "core/profile_controller.h"
#include "pieces/box_controller.h"
#include "play/gameplay_controller.h"
#include "play/play_record.h"
#include "play/solution_writer.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_system.h"

bq::Ref<AttemptRecorder> AttemptRecorder::com;

namespace {

struct Settings {
  bool keepRecord = false;
  std::filesystem::path recordFile;
  int nextNumber = 1;  // the least number the next won attempt may be kept under
};
Settings& TheSettings() {
  static Settings s;
  return s;
}

constexpr float kShippedTimeLimit = 30;

}  // namespace

void AttemptRecorder::Configure(bool keepRecord, std::filesystem::path recordFile) {
  TheSettings() = {keepRecord, std::move(recordFile), 1};
}
bool AttemptRecorder::keepsRecord() { return TheSettings().keepRecord; }
const std::filesystem::path& AttemptRecorder::recordFile() { return TheSettings().recordFile; }

std::filesystem::path AttemptRecorder::NumberedFile(const std::filesystem::path& file, int n) {
  std::filesystem::path numbered = file;
  numbered.replace_filename(file.stem().string() + "." + std::to_string(n) + file.extension().string());
  return numbered;
}

float AttemptRecorder::TimeLimitFor(float winSeconds) {
  return std::max(kShippedTimeLimit, std::ceil(winSeconds) + 10.f);
}

void AttemptRecorder::Awake() { com = this; }

void AttemptRecorder::OnDestroy() {
  // Leaving the level scene ends the attempt in play.
  EndAttempt();
  if (com.get() == this) com.reset();
}

void AttemptRecorder::LateUpdate() {
  Follow();
  DropTapsThatDidNothing();
  if (attempt_ && !won_ && !GameMaster::isGameStart) Won();
}

int64_t AttemptRecorder::LevelMicros() const {
  const bq::Engine& engine = entity().engine();
  return engine.timeMicros() - engine.fixedOriginMicros();
}

void AttemptRecorder::Follow() {
  GameplayController* gameplay = GameMaster::Gameplay.get();
  bq::Entity* level = gameplay ? gameplay->levelPanel.get() : nullptr;
  if (level == attempt_.get() && (level || !inAttempt_)) return;
  EndAttempt();
  if (!level) return;
  attempt_ = level;
  inAttempt_ = true;
  level_ = GameMaster::Profile ? GameMaster::Profile->currentLevel : 0;
  demonstration_ = gameplay->demonstration;
  won_ = false;
  taps_.clear();
  checks_.clear();
  if (keepsRecord() && !demonstration_ && level_ > 0) RecordOfPlay::AttemptStarted(level_);
}

void AttemptRecorder::EndAttempt() {
  bool counted = inAttempt_ && !won_ && !demonstration_ && level_ > 0;
  attempt_.reset();
  inAttempt_ = false;
  if (counted && keepsRecord()) RecordOfPlay::AttemptFailed(level_);
  level_ = 0;
}

void AttemptRecorder::Tapped(const BoxController& box) {
  Follow();
  if (!attempt_ || demonstration_) return;
  // The box's path under the level's root, as a solution names it.
  std::string path;
  for (const bq::Entity* e = &box.entity(); e && e != attempt_.get(); e = e->parent())
    path = path.empty() ? e->name : e->name + "/" + path;
  if (attempt_->Find(path) != &box.entity())
    bq::Log::Warning("ATTEMPT RECORDER: another box of level " + std::to_string(level_) + " has the path '" + path +
                     "'; a replay of this attempt taps that one");
  const double seconds = static_cast<double>(LevelMicros()) / 1e6;
  taps_.push_back({path, static_cast<float>(seconds)});
  checks_.push_back({taps_.size() - 1, &box.entity()});
}

// A tap that a box takes breaks it or sets it off at once; a tap on a box
// that stays (a metal crate) did nothing and is no part of the solution.
void AttemptRecorder::DropTapsThatDidNothing() {
  for (auto it = checks_.rbegin(); it != checks_.rend(); ++it)
    if (it->box && it->box->activeInHierarchy() && it->index < taps_.size())
      taps_.erase(taps_.begin() + static_cast<std::ptrdiff_t>(it->index));
  checks_.clear();
}

void AttemptRecorder::Won() {
  won_ = true;
  if (bq::PhysicsSystem* physics = bq::PhysicsSystem::Current()) lastWinHash_ = physics->StateHash();
  if (demonstration_ || level_ <= 0) return;
  // The win falls before the step boundary it is counted at, as a replay counts it.
  const int64_t step = bq::Time::kFixedStepMicros;
  const int64_t micros = (LevelMicros() + step - 1) / step * step;
  const float seconds = static_cast<float>(static_cast<double>(micros) / 1e6);
  Solution s;
  s.level = level_;
  s.stars = GameMaster::Gameplay ? GameMaster::Gameplay->star : 0;
  s.timeLimit = TimeLimitFor(seconds);
  s.taps = taps_;
  lastWin_ = s;
  lastWinSeconds_ = seconds;
  if (keepsRecord()) RecordOfPlay::AttemptWon(level_, s.stars, seconds, s);
  if (!recordFile().empty()) WriteRecordFile(s);
}

void AttemptRecorder::WriteRecordFile(const Solution& won) {
  const std::filesystem::path& file = recordFile();
  const std::string level = std::to_string(won.level);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    bq::Log::Error("ATTEMPT RECORDER: the won attempt of level " + level + " was not recorded in " + file.string() +
                   ": cannot make the folder " + file.parent_path().string() + " (" + ec.message() + ")");
    return;
  }
  // The first number not on disk nor handed to the writer earlier in this
  // run (that one may not be on disk yet).
  int& next = TheSettings().nextNumber;
  int n = std::max(next, 1);
  while (std::filesystem::exists(NumberedFile(file, n), ec)) ++n;
  next = n + 1;
  // Written like the store: off the frame that shows the win, while the game
  // writes saves in the background (a failure is logged once it is known).
  const std::string text = SolutionText(won);
  for (const std::filesystem::path& to : {NumberedFile(file, n), file})
    bq::WriteFileInBackground(to, text,
                              "ATTEMPT RECORDER: the won attempt of level " + level + " was not recorded in " +
                                  to.string() + ": ");
  bq::Log::Info("ATTEMPT RECORDER: level " + level + " won with " + std::to_string(won.stars) + " stars, recorded in " +
                file.string() + " and " + NumberedFile(file, n).string());
}
