#pragma once
// What the level side asks of the screen: the in-game interface's overlay
// fades and its level-complete dialog (LevelScreen, published as
// GameMaster::Screen), and the camera's fitting to the window (CameraFit).
// Both are front-end components; the level controller and the caged hero
// reach them only through these.
#include <functional>

#include "platform/engine/component.h"

class LevelScreen : public bq::Component {
 public:
  using Action = std::function<void()>;
  /// Black at once: a level is built behind the overlay.
  virtual void Blackout() = 0;
  /// Brings the black overlay in (the screen goes dark); -1: the default time.
  virtual void FadeIn(float time, Action onComplete) = 0;
  /// Takes the black overlay away (the scene shows); -1: the default time.
  virtual void FadeOut(float time, Action onComplete) = 0;
  /// Opens the level-complete dialog, if the scene has one.
  virtual void ShowLevelComplete() = 0;
  /// Closes it at once (a star gate holds the player).
  virtual void CloseLevelComplete() = 0;
};

class CameraFit : public bq::Component {
 public:
  /// The level camera's fitting, once it has woken.
  static inline bq::Ref<CameraFit> current;
  /// Fits the camera to the window now and keeps following the window.
  virtual void Setup() = 0;
  /// Stops following the window (the win zooms the camera).
  virtual void StopRefit() = 0;
};
