#pragma once
// The camera permission. A desktop has no permission dialog: the permission
// is granted, unless no listed camera can be opened because the player lacks
// the access rights (EACCES/EPERM on the device node or the test picture),
// which counts as refused. Other failures (no camera, a busy camera) are not
// a matter of permission and leave it granted.
//
//   auto request = bq::CameraPermission::Request();
//   co_await bq::Until([&] { return request.isDone(); });
//   if (!bq::CameraPermission::HasPermission()) ...
#include <optional>

namespace bq {

/// An answered or pending permission request.
class PermissionRequest {
 public:
  explicit PermissionRequest(bool granted) : granted_(granted) {}
  /// Desktop requests are answered at once.
  bool isDone() const { return true; }
  bool granted() const { return granted_; }

 private:
  bool granted_;
};

class CameraPermission {
 public:
  /// Asks for the permission (checks the devices now) and remembers the answer.
  static PermissionRequest Request();
  /// The last answer; checks once when nothing was asked yet.
  static bool HasPermission();
  /// Forgets the last answer (tests).
  static void Reset();
  /// Makes every request answer `granted` without checking the devices, as a
  /// phone's permission dialog would (tests); nullopt checks again.
  static void Simulate(std::optional<bool> granted);
};

}  // namespace bq
