#pragma once
// Watches the level in play for the moment it can no longer be won and then
// offers a way on: a small "try again" panel with retry and the menu. A level
// is lost when the hero was freed while a zombie still lives, when the cage
// is shut and no saw is left to break it, or when nothing is left to tap and
// everything has come to rest with the level undecided. Each must hold for a
// moment before the panel shows, so a saw passing through a portal or a body
// pausing at the top of its bounce is not taken for a loss. The level goes
// on behind the panel: should it be won after all, the win takes over.
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

class StuckLevelWatch : public bq::Component {
 public:
  enum class Verdict {
    Playing,              ///< the level can still be won
    WinPending,           ///< the hero is free and no zombie is left: the win check is on its way
    HeroFreedWithZombie,  ///< the hero was freed while a zombie lives
    NoSawLeft,            ///< the cage is shut and nothing deadly is left to break it
    AtRest,               ///< nothing to tap and nothing moving
  };

  // Authored.
  /// The panel shown for a lost level (hidden at the start of every level).
  bq::Ref<bq::Entity> tryAgainUI;
  /// Seconds a loss must hold before the panel shows.
  float confirmSeconds = 1.0f;
  /// Seconds without any motion (and nothing to tap) that make a loss.
  float restSeconds = 1.5f;

  static void Describe(bq::TypeBuilder<StuckLevelWatch>& t);

  void Start() override;
  void Update() override;

  /// Hides the panel (its retry and menu buttons do this too).
  void HideTryAgain();
  bool tryAgainShown() const { return shown_; }
  /// The loss that showed the panel, or Playing.
  Verdict shownFor() const { return shownFor_; }
  /// This frame's judgement of the level in play.
  Verdict verdict() const { return verdict_; }

  static const char* VerdictName(Verdict v);

 private:
  struct Pose {
    bq::Vec3 position;
    bq::Quat rotation;
  };
  /// What one walk over the level finds this frame.
  struct Findings {
    bool moved = false;       ///< a piece moved since the last frame (or came into play)
    bool heroCaged = false, heroFreed = false, freedEarly = false;
    bool killer = false;      ///< something deadly is in play
    bool travelling = false;  ///< ... and inactive: a saw inside a portal
    bool tappable = false;    ///< a box in play can still be tapped
  };
  class Place;
  /// Judges the level as it stands this frame.
  Verdict Judge(bq::Entity& level, float dt);
  /// Walks the level once, noting the poses of its bodies for the next frame.
  Findings Look(bq::Entity& level);
  void Visit(const Place& parent, bool active, Findings& f);
  void ShowTryAgain(Verdict why);
  void Reset();

  bq::Ref<bq::Entity> judged_;  // the level instance being watched
  /// The pose `e` had last frame, or null; `at` is where the walk finds it
  /// this frame (in a level whose pieces stay, where it was last frame too).
  const Pose* PoseBefore(const bq::Entity* e, size_t at);

  /// Which of the hero, waypoints, a body and a box the component is (bits).
  unsigned KindOf(bq::Component& c);

  using Poses = std::vector<std::pair<const bq::Entity*, Pose>>;
  Poses poses_;  // last frame's, in the walk's order
  Poses now_;    // this frame's, as the walk finds them
  std::unordered_map<const bq::Entity*, size_t> posesIndex_;  // into poses_, made when the order changed
  bool indexed_ = false;
  std::unordered_map<const std::type_info*, unsigned> kinds_;
  const std::type_info* lastType_ = nullptr;  // most entities have one component, of a few types
  unsigned lastKind_ = 0;
  Verdict verdict_ = Verdict::Playing;
  Verdict pending_ = Verdict::Playing;  // the loss being confirmed
  float pendingFor_ = 0;
  float stillFor_ = 0;
  bool shown_ = false;
  Verdict shownFor_ = Verdict::Playing;
};
