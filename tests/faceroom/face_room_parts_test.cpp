// The face room's two small companions: the outline swap and the rotator.
#include <gtest/gtest.h>

#include "faceroom/face_room_optimization.h"
#include "faceroom/face_room_platform_rotator.h"
#include "platform/services/application.h"
#include "platform/ui/ui_outline.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

using FaceRoomParts = FaceRoomTest;

// Covers an active part, an inactive one and one with a plain outline already. The swap must reach
// the first two and leave the third as it is.
TEST_F(FaceRoomParts, BoxOutlinesBecomeTwoPlainOutlinesInactivePartsIncluded) {
  Entity* root = Spawn(R"({"name": "Room", "components": [{"type": "FaceRoomOptimization"}],
    "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Hi"}, {"type": "BoxOutline"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Image"}, {"type": "BoxOutline"}]},
      {"name": "Plain", "components": [{"type": "Image"}, {"type": "Outline"}]}]})");
  LogCapture log;
  // Two frames give the component time to run and the replaced outlines time to go.
  Frame();
  Frame();
  EXPECT_TRUE(log.Contains("FACEROOM OPTIMIZATION: "));
  for (const char* name : {"Title", "Hidden"}) {
    Entity* e = root->Find(name);
    EXPECT_TRUE(e->GetComponents<BoxOutline>().empty()) << name;
    auto outlines = e->GetComponents<Outline>();
    // An assert, because the lines below index both outlines.
    ASSERT_EQ(outlines.size(), 2u) << name;
    EXPECT_EQ(outlines[0]->effectDistance, (Vec2{2, -2}));
    EXPECT_EQ(outlines[1]->effectDistance, (Vec2{3, -3}));
    for (Outline* o : outlines) {
      EXPECT_EQ(o->effectColor, (Color{0, 0, 0, 1}));
      EXPECT_TRUE(o->useGraphicAlpha);
    }
  }
  // Still one: an existing plain outline is neither doubled nor replaced.
  EXPECT_EQ(root->Find("Plain")->GetComponents<Outline>().size(), 1u);
  auto* optimization = root->GetComponent<FaceRoomOptimization>();
  EXPECT_TRUE(optimization->addOutlineEffect);
}

TEST_F(FaceRoomParts, TheShippedFaceRoomLosesItsBoxOutlines) {
  FaceRoom2D* room = Open();
  Frame();
  Frame();
  EXPECT_TRUE(room->entity().GetComponentsInChildren<BoxOutline>(true).empty());
  // Proves the outlines were swapped and not merely removed. The true argument includes inactive
  // children, which matters as most screens start hidden.
  EXPECT_FALSE(room->entity().GetComponentsInChildren<Outline>(true).empty());
}

TEST_F(FaceRoomParts, TheRotatorTurnsTheViewOnAPhoneOnly) {
  const char* view = R"({"name": "View", "components": [{"type": "Widget", "width": 500, "height": 300},
                                                         {"type": "FaceRoomPlatformRotator"}]})";
  struct Case {
    std::optional<RuntimePlatform> platform;
    bool editor;
    bool turned;
  };
  // The last case is the subtle one: Android simulated inside the editor must not turn.
  for (Case c : {Case{std::nullopt, false, false}, Case{RuntimePlatform::Android, false, true},
                 Case{RuntimePlatform::IPhonePlayer, false, true}, Case{RuntimePlatform::Android, true, false}}) {
    // Platform and editor flag are set before Spawn, since the checks follow it without a frame
    // between.
    Application::SimulatePlatform(c.platform);
    Application::SetEditor(c.editor);
    Entity* e = Spawn(view);
    EXPECT_NEAR(e->localEulerAngles().z, c.turned ? 90 : 0, 1e-3);
    // A turned view is also resized to 1024x768; otherwise it keeps its authored 500x300.
    EXPECT_EQ(e->GetComponent<Widget>()->size(), c.turned ? (Vec2{1024, 768}) : (Vec2{500, 300}));
  }
  // Both settings are static and would leak into later tests.
  Application::SimulatePlatform(std::nullopt);
  Application::SetEditor(false);
}

}  // namespace
}  // namespace bq::test
