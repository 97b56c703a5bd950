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

/// What a level draws, as it starts, beyond the 4:3 playfield (x within
/// ±1.4) or under the header. The floor, which runs on to the edges of wider
/// screens, and the background props do not count.
struct Overhang {
  std::string path;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
constexpr float kPlayfieldHalfWidth = 1.4f;
/// The header's parts in world units, each as far into the playfield as any
/// screen shape brings it, with a little room so that nothing touches them:
/// the level pill (its bottom at y 0.71 from 16:9 on), the restart button on
/// the left, the pause, sound and home buttons on the right (nearest at 4:3);
/// and the top of the screen from 16:9 on, over the whole width.
struct HeaderPart {
  float x0, x1, bottom;
};
constexpr HeaderPart kHeaderParts[] = {
    {-9.f, -1.17f, 0.7f}, {-0.39f, 0.39f, 0.7f}, {0.6f, 9.f, 0.7f}, {-9.f, 9.f, 0.9f}};

class LabGame {
 public:
  /// Plays on the assets in `assets` (default: the source tree's).
  explicit LabGame(const std::string& assets = BRISQUEL_SOURCE_ASSETS);
  ~LabGame();
  LabGame(const LabGame&) = delete;
  LabGame& operator=(const LabGame&) = delete;

  /// The tappable boxes of a level, left to right.
  std::vector<Box> Boxes(int level);
  std::vector<Overhang> OutOfFrame(int level);
  /// Plays the taps (in time order) until the win or `timeLimit` seconds;
  /// a tap on a box already gone is a tap on nothing.
  Outcome Play(int level, const std::vector<SolutionTap>& taps, const Clock& clock, float timeLimit);

 private:
  struct Keep;
  std::unique_ptr<Keep> keep_;
};

}  // namespace lab
