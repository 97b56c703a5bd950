#pragma once
// An orthographic camera. It looks along its entity's forward axis (+z) from
// the entity's world position (shakes move its local position), shows
// `orthographicSize` world units above and below its centre, and the width
// that the aspect of its viewport gives. Cameras draw in order of `depth`;
// each draws the renderables whose entity layer is in `cullingMask`.
//
// Screen positions are in drawable pixels with the origin at the lower-left
// corner of the screen and y growing upwards; z of a screen point is the
// distance in front of the camera in world units.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/render/rect.h"

namespace bq {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  static void Describe(TypeBuilder<Camera>& t);

  // Author-set fields.
  bool orthographic = true;
  float orthographicSize = 5;  ///< half the visible height, world units
  float depth = 0;             ///< lower draws first
  int cullingMask = -1;        ///< layer bits (all layers by default)
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};       ///< viewport, normalized screen coordinates
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// The enabled camera whose entity is tagged "MainCamera" (the first
  /// created), or nullptr.
  static Camera* main();
  /// Every active and enabled camera, in order of depth (then creation).
  static std::vector<Camera*> allCameras();

  /// The viewport in screen pixels.
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  /// The ray from the near plane through a screen point, along the view.
  Ray ScreenPointToRay(Vec3 screen) const;
  /// The world rectangle the camera shows (axis-aligned when not rotated).
  Rect WorldBounds() const;

  /// Creation order, for stable sorting.
  uint64_t serial() const { return serial_; }

 private:
  uint64_t serial_;
};

}  // namespace bq

BQ_ENUM_NAMES(bq::CameraClearFlags, {{"Skybox", bq::CameraClearFlags::Skybox},
                                     {"SolidColor", bq::CameraClearFlags::SolidColor},
                                     {"Depth", bq::CameraClearFlags::Depth},
                                     {"Nothing", bq::CameraClearFlags::Nothing}});
