/*
 * Checks the camera's conversions between screen and world, the part of the window it draws to,
 * and how cameras are found and ordered. Screen points are in pixels from the bottom left, and
 * their z is the distance in front of the camera. The conversions are first checked against values
 * worked out by hand, then by going to the world and back with several windows, sizes and turns.
 * The remaining tests cover the shared Screen state and a camera built from authored data.
 */
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

// Compares each axis on its own, so a failure names the coordinate that is off.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderTest, ScreenCentreIsTheCameraPositionAndCornersTheEdges) {
  camera->entity().SetPosition({2, 3, -10});
  // The camera stands at z = -10, so a distance of 10 reaches z = 0; a distance of 0 stays at -10.
  ExpectNear(camera->ScreenToWorldPoint({100, 100, 10}), {2, 3, 0});
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {1, 2, 0});
  ExpectNear(camera->ScreenToWorldPoint({200, 200, 0}), {3, 4, -10});
  // Half a unit right of the camera is 50 pixels, added to the centre at 100.
  ExpectNear(camera->WorldToScreenPoint({2.5f, 3, 0}), {150, 100, 10});
}

// One camera and window to convert through.
struct RoundTrip {
  Vec3 cameraPosition;
  float size;
  float turn;  // about z, degrees
  int screenW, screenH;
};

TEST_F(RenderTest, ScreenToWorldAndBackRoundTrips) {
  const RoundTrip cases[] = {{{0, 0, -10}, 1, 0, 200, 200},
                             {{5, -2, -10}, 1.1f, 0, 1024, 768},
                             {{0.3f, 0.1f, -10}, 0.925f, 0, 1920, 1080},
                             {{1, 1, -10}, 2, 30, 800, 600},
                             {{0, 0, -10}, 0.25f, 180, 640, 480}};
  // Some points lie outside the smaller windows, so the conversion must not clamp to the screen.
  const Vec3 points[] = {{0, 0, 0}, {17, 301, 10}, {640, 480, 3}, {0.5f, 1023.5f, 0}};
  for (const RoundTrip& c : cases) {
    Screen::SetSize(c.screenW, c.screenH);
    camera->entity().SetPosition(c.cameraPosition);
    camera->entity().SetEulerAngles({0, 0, c.turn});
    camera->orthographicSize = c.size;
    for (Vec3 p : points) {
      Vec3 w = camera->ScreenToWorldPoint(p);
      // The tolerance grows with the window, because a fixed float error in world units covers
      // more pixels there: 0.4 for 200 pixels, 3.84 for 1920.
      ExpectNear(camera->WorldToScreenPoint(w), p, 2e-3f * std::max(c.screenW, c.screenH));
    }
    // The visible height is twice the size; the width follows the aspect.
    Vec3 bottom = camera->ScreenToWorldPoint({0, 0, 0}), top = camera->ScreenToWorldPoint({0, float(c.screenH), 0});
    // A distance is measured rather than a difference in y, so it also holds for a turned camera:
    // size 2 at 30 degrees still gives 4.
    EXPECT_NEAR(Vec3::Distance(bottom, top), 2 * c.size, 1e-3f);
    EXPECT_NEAR(camera->aspect(), float(c.screenW) / c.screenH, 1e-5f);
  }
}

TEST_F(RenderTest, ScreenPointRayStartsAtTheNearPlaneAndLooksIntoTheScene) {
  camera->entity().SetPosition({1, 0, -10});
  Ray ray = camera->ScreenPointToRay({150, 100, 0});
  // Pixel 150 is half a unit right of the camera's x = 1, and the ray starts on the near plane,
  // not at the camera.
  ExpectNear(ray.origin, {1.5f, 0, -10 + camera->nearClipPlane});
  ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(RenderTest, ViewportRectLimitsWhereTheCameraDraws) {
  camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  // At 4 by 4 units the sprite would cover the whole window, so a left half without red shows that
  // the rect clips.
  AddSprite("s", Solid(400, 400, Color(1, 0, 0)));
  Draw();
  EXPECT_EQ(At(150, 100), kRed);
  EXPECT_EQ(At(50, 100), (Rgba{0, 0, 0, 255}));  // nothing clears the left half but the frame start
  // Its centre is the middle of its rect.
  ExpectNear(camera->ScreenToWorldPoint({150, 100, 10}), {0, 0, 0});
}

TEST_F(RenderTest, MainCameraIsTheEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(), camera);
  Entity* other = engine.CreateEntity("other");
  other->AddComponent<Camera>();
  // Being enabled is not enough: a camera without the tag is passed over.
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  // There is no fallback to an untagged camera, so callers can get null.
  EXPECT_EQ(Camera::main(), nullptr);
  other->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

TEST_F(RenderTest, CamerasDrawInOrderOfDepth) {
  auto* second = engine.CreateEntity("second")->AddComponent<Camera>();
  // Created later but with the lower depth, so it has to come first in the list.
  second->depth = -1;
  camera->depth = 3;
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], second);
  EXPECT_EQ(all[1], camera);
}

TEST_F(RenderTest, WindowSizeIsTheScreenSize) {
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 200);
  // Four bytes for each pixel.
  EXPECT_EQ(window->ReadPixels().size(), 200u * 200u * 4u);
}

TEST_F(RenderTest, OrientationRequestsAreRecordedButTheScreenStays) {
  int before = Screen::orientationRequests();
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::orientationRequests(), before + 1);
  EXPECT_EQ(Screen::width(), 200);
  // Screen's state is static and outlives the test's objects, so portrait is not left set.
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

TEST_F(RenderTest, CameraFromDataFile) {
  auto t = Parse(R"({"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "orthographicSize": 1.1, "depth": 2, "cullingMask": 512,
       "clearFlags": "Depth", "backgroundColor": "#ff0000", "rect": {"x": 0, "y": 0, "width": 1, "height": 1}}]})");
  Entity* e = engine.Instantiate(*t);
  ASSERT_NE(e, nullptr);
  auto* c = e->GetComponent<Camera>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->orthographicSize, 1.1f);
  // 512 is 1 << 9, a mask with a single layer's bit set.
  EXPECT_EQ(c->cullingMask, 512);
  EXPECT_EQ(c->clearFlags, CameraClearFlags::Depth);
  // A colour written with six digits has no alpha part and reads as opaque.
  EXPECT_EQ(c->backgroundColor, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace bq::test
