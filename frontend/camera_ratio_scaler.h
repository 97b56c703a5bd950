#pragma once
// Zooms the gameplay camera so that a level fills landscape screens from
// 4:3 (size 1.1) to 16:9 (size 0.925); wider screens keep 0.925 and show
// more of the sides. Screens narrower than 4:3 zoom out as far as they must
// to keep the 4:3 width in view, so the playfield always fits (a square
// window shows 1.1 x 4:3 = 1.466 above and below the centre). Refits every
// second until the level is won.
#include "core/level_screen.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Camera;
}

class CameraAspectRatioScaler : public CameraFit {
 public:
  static inline bq::Ref<CameraAspectRatioScaler> com;

  // Run time.
  float ratio = 0;
  float modifiedRatio = 0;
  float cameraSizeOffset = 0;
  /// Set by the caged hero on a win: the periodic refit stops, so the zoom stays.
  bool levelComplete = false;

  static constexpr float kMinRatio = 1.333f;
  static constexpr float kMaxRatio = 1.775f;
  static constexpr float kRatioSpan = 0.442f;
  static constexpr float kBaseSize = 1.1f;
  static constexpr float kMaxReduction = 0.175f;
  static constexpr float kRefitSeconds = 1.f;

  /// The area every level keeps its pieces in, in world units: it fits a
  /// 4:3 screen, and the header stays above it on every screen shape.
  static constexpr float kPlayfieldHalfWidth = 1.4f;
  static constexpr float kPlayfieldBottom = -0.8f;
  static constexpr float kPlayfieldTop = 0.7f;

  /// The orthographic size for a screen of this aspect (width / height).
  static float SizeForAspect(float aspect);

  static void Describe(bq::TypeBuilder<CameraAspectRatioScaler>&) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Finds the camera, clears levelComplete, fits once and restarts the refit.
  void Setup() override;
  void StopRefit() override { levelComplete = true; }
  /// One fit of the camera's orthographic size to the screen.
  void ResizeToScreen();

 private:
  bq::Routine Refit();

  bq::Ref<bq::Camera> cam;
  bq::RoutineHandle refitRoutine;
};
