#pragma once
// The camera permission. A desktop has no permission dialog: the permission
// is granted, unless no listed camera can be opened because the player lacks
// the access rights (EACCES/EPERM on the device node or the test picture),
// which counts as refused. Other failures (no camera, a busy camera) are not
// a matter of permission and leave it granted.
// In the browser the browser itself asks the player: a request for the
// browser's camera is pending until the player answers, and a refusal (or a
// camera the browser blocks) counts as refused; a browser that finds no
// camera after all leaves it granted, as a missing camera does on the desktop.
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
  /// A request the browser answers later.
  static PermissionRequest AskedOfBrowser();
  /// Desktop requests are answered at once; the browser's when the player answers.
  bool isDone() const;
  /// The answer (false while pending).
  bool granted() const;

 private:
  bool granted_;
  bool browser_ = false;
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
