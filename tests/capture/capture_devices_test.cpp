/*
 * Checks which cameras CaptureDevices lists for each kind of setting, and when CameraPermission
 * grants access to them. Without a setting the list holds the machine's own devices; a setting
 * made in code, or else the BRISQUEL_CAMERA variable, replaces them with at most one test camera.
 * The setting and the permission are process-wide, so the fixture resets both around each test.
 */
#include "platform/capture/capture_devices.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/capture/camera_permission.h"
#include "tests/capture/capture_test_support.h"

namespace bq::test {
namespace {

using DevicesTest = CaptureTest;

TEST_F(DevicesTest, RealDevicesAreCaptureNodesAndFaceThePlayer) {
  // This machine may have no webcam at all; whatever is listed must be a V4L2 node.
  for (const CameraDevice& d : CaptureDevices::List()) {
    EXPECT_EQ(d.kind, CameraDevice::Kind::V4L2);
    EXPECT_TRUE(d.isFrontFacing);
    EXPECT_EQ(d.path.rfind("/dev/video", 0), 0u) << d.path;
  }
}

TEST_F(DevicesTest, TestCameraReplacesTheRealDevices) {
  struct Case {
    std::string setting;
    CameraDevice::Kind kind;
    std::string name;
  } cases[] = {
      {"pattern", CameraDevice::Kind::TestPattern, "Test Camera (pattern)"},
      {"pattern:640x480", CameraDevice::Kind::TestPattern, "Test Camera (pattern:640x480)"},
      {WritePng("face.png", Picture(4, 4), 4, 4), CameraDevice::Kind::TestFile, "Test Camera (face.png)"},
  };
  for (const Case& c : cases) {
    CaptureDevices::UseTestCamera(c.setting);
    auto list = CaptureDevices::List();
    ASSERT_EQ(list.size(), 1u) << c.setting;
    EXPECT_EQ(list[0].kind, c.kind);
    // A file camera is named after the file alone, without its folder.
    EXPECT_EQ(list[0].name, c.name);
    EXPECT_TRUE(list[0].isFrontFacing);
    CameraDevice found;
    EXPECT_TRUE(CaptureDevices::Find(c.name, found));
    EXPECT_FALSE(CaptureDevices::Find("Another Camera", found));
  }
}

TEST_F(DevicesTest, EnvironmentChoosesTheCameraUnlessSetInCode) {
  setenv("BRISQUEL_CAMERA", "pattern", 1);
  EXPECT_EQ(CaptureDevices::Setting(), "pattern");
  ASSERT_EQ(CaptureDevices::List().size(), 1u);
  // The variable is still set here, so this shows that the setting made in code wins.
  CaptureDevices::UseTestCamera("pattern:320x240");
  EXPECT_EQ(CaptureDevices::List().at(0).path, "pattern:320x240");
  unsetenv("BRISQUEL_CAMERA");
}

TEST_F(DevicesTest, MissingDeviceNodeListsNothing) {
  CaptureDevices::UseTestCamera("/dev/video987");
  EXPECT_TRUE(CaptureDevices::List().empty());
  // Nothing to refuse: the permission is granted and the face room finds no camera.
  EXPECT_TRUE(CameraPermission::Request().granted());
}

// A missing picture is granted too: only a file that exists and cannot be read leads to a refusal.
TEST_F(DevicesTest, PermissionGrantedForReadableOrMissingPictures) {
  for (std::string setting : {std::string("pattern"), WritePng("a.png", Picture(4, 4), 4, 4),
                              (dir / "missing.png").string()}) {
    CaptureDevices::UseTestCamera(setting);
    auto request = CameraPermission::Request();
    EXPECT_TRUE(request.isDone());
    EXPECT_TRUE(request.granted()) << setting;
    EXPECT_TRUE(CameraPermission::HasPermission());
  }
}

// Drops root rights for as long as it lives, so that file modes apply.
struct AsNobody {
  AsNobody() : wasRoot(::geteuid() == 0) {
    // Only the effective user changes, which is what lets the destructor take root back.
    if (wasRoot) ok = ::seteuid(65534) == 0;
  }
  ~AsNobody() {
    if (wasRoot && ok) [[maybe_unused]] int r = ::seteuid(0);
  }
  bool wasRoot;
  // Stays true when the process was not root, since there was nothing to drop.
  bool ok = true;
};

TEST_F(DevicesTest, UnreadablePictureRefusesThePermission) {
  std::string file = WritePng("locked.png", Picture(4, 4), 4, 4);
  // The folder must stay open to other users, so that the refusal comes from the file's own mode.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  CaptureDevices::UseTestCamera(file);
  bool granted;
  {
    // The block ends the loss of rights before the file's mode is changed back below.
    AsNobody nobody;
    if (!nobody.ok) GTEST_SKIP() << "cannot drop root rights here";
    granted = CameraPermission::Request().granted();
  }
  EXPECT_FALSE(granted);
  EXPECT_FALSE(CameraPermission::HasPermission());
  // Readable again: the next request grants it.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  // A refusal is not final: each request looks at the file again.
  EXPECT_TRUE(CameraPermission::Request().granted());
}

}  // namespace
}  // namespace bq::test
