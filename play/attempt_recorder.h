#pragma once
// Records the attempt in play: every tap the player makes, as the path of
// the box under the level's root and the game time of the physics-step
// boundary at which the tap acted (both as a solution file names them), and
// how the attempt ends. A won attempt becomes a solution (level, stars, a
// time limit and the taps): it goes to the record of play (attempts, wins,
// best stars and time, the best run) and, with --record FILE, to FILE.
//
// --record FILE: FILE always holds the latest won attempt of the run, and
// every won attempt is also kept numbered beside it, FILE's name with ".1",
// ".2", ... before its extension (run.json, run.1.json, run.2.json), each
// number the first one not already taken, so no earlier record is lost.
// While the game writes its saves in the background, so are these: the
// frame that shows the win does not wait for the files to reach the disk.
//
// Demonstrations (a hint or a best run played for the player to watch) are
// not the player's attempts: they are neither recorded nor counted.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "play/solution_replay.h"

class BoxController;

class AttemptRecorder : public bq::Component {
 public:
  /// The recorder of the level scene in play.
  static bq::Ref<AttemptRecorder> com;

  /// The game sets these once at start-up: whether attempts go to the
  /// record of play (not in a --replay run, nor in tests unless they ask),
  /// and the --record file (empty: none).
  static void Configure(bool keepRecord, std::filesystem::path recordFile);
  static bool keepsRecord();
  static const std::filesystem::path& recordFile();
  /// The numbered file that the n-th won attempt is kept in beside `file`.
  static std::filesystem::path NumberedFile(const std::filesystem::path& file, int n);

  /// A won attempt's time limit: the time of the win with room to spare, in
  /// whole seconds, at least the shipped solutions' 30 s.
  static float TimeLimitFor(float winSeconds);

  static void Describe(bq::TypeBuilder<AttemptRecorder>&) {}

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// The level's tap dispatch touched `box` now, at a step boundary.
  void Tapped(const BoxController& box);

  /// The taps of the attempt in play so far.
  const std::vector<SolutionTap>& taps() const { return taps_; }
  /// The last attempt won in this scene, as a solution, and its win time.
  const std::optional<Solution>& lastWin() const { return lastWin_; }
  float lastWinSeconds() const { return lastWinSeconds_; }
  /// The bodies' state hash in the frame of the last win (a demonstration's too).
  uint64_t lastWinHash() const { return lastWinHash_; }

 private:
  /// Follows the level controller onto a new attempt, ending the last one.
  void Follow();
  void EndAttempt();
  void Won();
  void DropTapsThatDidNothing();
  void WriteRecordFile(const Solution& won);
  /// Microseconds of game time since the attempt's physics steps began.
  int64_t LevelMicros() const;

  bq::Ref<bq::Entity> attempt_;  // the level instance being recorded
  bool inAttempt_ = false;       // an attempt is being recorded (its level may be gone already)
  int level_ = 0;
  bool demonstration_ = false;
  bool won_ = false;
  std::vector<SolutionTap> taps_;
  struct Check {
    size_t index;             // in taps_
    bq::Ref<bq::Entity> box;  // still there and active: the tap did nothing
  };
  std::vector<Check> checks_;  // the taps of this frame
  std::optional<Solution> lastWin_;
  float lastWinSeconds_ = 0;
  uint64_t lastWinHash_ = 0;
};
