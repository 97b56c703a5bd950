#include "frontend/camera_ratio_scaler.h"

#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

void CameraAspectRatioScaler::Awake() {
  com = this;
  current = this;
}

void CameraAspectRatioScaler::Start() { Setup(); }

void CameraAspectRatioScaler::OnDestroy() { StopAllRoutines(); }

void CameraAspectRatioScaler::Setup() {
  cam = entity().GetComponent<bq::Camera>();
  levelComplete = false;
  ResizeToScreen();
  if (refitRoutine) StopRoutine(refitRoutine);
  refitRoutine = StartRoutine(Refit());
}

void CameraAspectRatioScaler::ResizeToScreen() {
  if (!cam) {
    bq::Log::Warning("CAMERA ASPECT RATIO SCALER: Can't find Camera!");
    return;
  }
  float w = static_cast<float>(bq::Screen::width());
  float h = static_cast<float>(bq::Screen::height());
  float aspect = h > 0 && w > 0 ? w / h : kMinRatio;
  ratio = bq::mathf::Clamp(aspect, kMinRatio, kMaxRatio);
  modifiedRatio = ratio - kMinRatio;
  cameraSizeOffset = modifiedRatio / kRatioSpan * kMaxReduction;
  cam->orthographicSize = SizeForAspect(aspect);
}

float CameraAspectRatioScaler::SizeForAspect(float aspect) {
  float r = bq::mathf::Clamp(aspect, kMinRatio, kMaxRatio);
  float size = kBaseSize - (r - kMinRatio) / kRatioSpan * kMaxReduction;
  // Narrower than 4:3: as much width as a 4:3 screen shows, whatever the height.
  if (aspect < kMinRatio) size = kBaseSize * kMinRatio / aspect;
  return size;
}

// A change of window size or orientation is followed within a second. The
// flag is read again after each wait so that a win during the wait keeps
// its zoom.
bq::Routine CameraAspectRatioScaler::Refit() {
  while (cam && !levelComplete) {
    co_await bq::Seconds(kRefitSeconds);
    if (!cam || levelComplete) break;
    ResizeToScreen();
  }
}
