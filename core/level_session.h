#pragma once
// The level in play, as the level pieces and the interface see it: its star
// count, the win check, a retry and the way on, and the switch for level
// taps. The level controller is the one session of the "Level" scene and
// publishes itself as GameMaster::Session; pieces and the interface reach
// the level through this, never the controller's own class.
#include "platform/engine/component.h"

class LevelSession : public bq::Component {
 public:
  /// Stars collected in the level in play.
  virtual int Stars() const = 0;
  /// A saw collected a star; gives the new count.
  virtual int AddStar() = 0;
  /// Wins the level when nothing blocks the win any more.
  virtual void CheckLevelComplete() = 0;
  /// Starts (or restarts) the current level.
  virtual void CreateLevel() = 0;
  /// Goes on to the next level (or holds the player at a star gate).
  virtual void NextLevel() = 0;
  virtual bool IsTouchGameplayEnabled() const = 0;
  virtual void EnableTouchGameplay() = 0;
  virtual void DisableTouchGameplay() = 0;
};
