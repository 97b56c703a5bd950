#pragma once
// The game as the lab plays it: the real assets, every game system and type,
// nothing drawn and no sound heard. Each attempt gets a fresh engine, so no
// attempt leans on what an earlier one left behind; the sounds and pictures
// stay loaded between attempts so that only the level itself is rebuilt.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/solution_replay.h"

namespace lab {

/// A box the player can tap, as the level starts.
struct Box {
  std::string path;  ///< under the level's root, as solutions name it
  std::string kind;  ///< "wood" (breaks) or "blast" (blows up)
  float x = 0, y = 0;
};

/// Where an attempt starts against the physics steps: the first frame of the
/// level comes `phaseMicros` into a 50 Hz step.
struct Clock {
  int fps = 60;
  int64_t phaseMicros = 0;
};

struct Outcome {
  bool won = false;
  int stars = 0;          ///< 0 when lost
  float winTime = -1;
  std::string problem;    ///< why the attempt could not run
};

class LabGame {
 public:
  /// Plays on the assets in `assets` (default: the source tree's).
  explicit LabGame(const std::string& assets = BRISQUEL_SOURCE_ASSETS);
  ~LabGame();
  LabGame(const LabGame&) = delete;
  LabGame& operator=(const LabGame&) = delete;

  /// The tappable boxes of a level, left to right.
  std::vector<Box> Boxes(int level);
  /// Plays the taps (in time order) until the win or `timeLimit` seconds;
  /// a tap on a box already gone is a tap on nothing.
  Outcome Play(int level, const std::vector<SolutionTap>& taps, const Clock& clock, float timeLimit);

 private:
  struct Keep;
  std::unique_ptr<Keep> keep_;
};

}  // namespace lab
