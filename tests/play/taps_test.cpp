// The level tap dispatch: new touches (or a click) touch the first box under them.
#include "play/touch_controller.h"
#include "play/player_and_cage_controller.h"
#include "tests/play/play_fixture.h"

namespace {

using bq::test::PlayTest;

// Taps world points of level 1 and judges the outcome by which boxes are left. The constructor
// starts the level and takes a reference to each box the tests aim at; such a reference turns
// false once its box is destroyed, so EXPECT_FALSE(left) reads as "the left box was hit". The last
// two tests add a TouchController and look at the OnClick message it sends instead.
class TapsTest : public PlayTest {
 protected:
  TapsTest() {
    StartLevel(1);
    Run(1.1);  // past the fade
    left = InLevel("Blocks/Left Box");
    right = InLevel("Blocks/Right Box");
    lower = InLevel("Blocks/Lower Box");
    upper = InLevel("Blocks/Upper Box");
    behindCage = InLevel("Blocks/Box Behind Cage");
  }
  bq::Ref<bq::Entity> left, right, lower, upper, behindCage;
};

TEST_F(TapsTest, ATapReachesTheBoxUnderIt) {
  TapAt({-0.6f, 0.3f});
  EXPECT_FALSE(left);
  EXPECT_TRUE(right);
}

TEST_F(TapsTest, TwoFingersInOneFrameTouchTwoBoxes) {
  bq::Input::InjectTouchDown(0, ScreenOf({-0.6f, 0.3f}));
  bq::Input::InjectTouchDown(1, ScreenOf({0.6f, 0.3f}));
  Frame();
  // The hit boxes go at a physics step boundary, which one frame need not reach, so they are
  // looked at only after it.
  ToStepBoundary();
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
}

TEST_F(TapsTest, WhereBoxesOverlapOnlyTheFirstReportedIsTouched) {
  TapAt({0.02f, 0.32f});
  // Unequal means exactly one box is gone: with both gone the tap would have gone on through the
  // first, with both left it would have missed.
  EXPECT_NE(bool(lower), bool(upper));
  EXPECT_FALSE(lower) << "the box enabled first is reported first";
}

TEST_F(TapsTest, ATapPassesOverTheCagesColliderToTheBoxBehind) {
  TapAt({0.f, -0.5f});
  EXPECT_FALSE(behindCage);
  EXPECT_TRUE(InLevel("Characters/PlayerAndCage"));
}

TEST_F(TapsTest, AFingerThatStaysDownTouchesOnlyAtTouchDown) {
  bq::Input::InjectTouchDown(0, ScreenOf({0.5f, 0.8f}));  // empty space
  Frame();
  // The same finger moves on without a new touch down, so the left box must still stand.
  bq::Input::InjectTouchMove(0, ScreenOf({-0.6f, 0.3f}));  // slides onto a box
  Frame();
  Frame();
  EXPECT_TRUE(left);
}

TEST_F(TapsTest, AClickWorksLikeATouch) {
  bq::Input::InjectClick(ScreenOf({0.6f, 0.3f}));
  Frame();
  ToStepBoundary();
  EXPECT_FALSE(right);
}

TEST_F(TapsTest, EmptySpaceDoesNothing) {
  TapAt({0.5f, 0.8f});
  EXPECT_TRUE(left && right && lower && upper && behindCage);
}

TEST_F(TapsTest, TapsAreIgnoredAfterTheWinAndWhileADialogIsUp) {
  ui().ShowDialog(&ui().levelCompleteDialog->entity(), nullptr);
  Run(0.5);
  TapAt({-0.6f, 0.3f});
  EXPECT_TRUE(left) << "a dialog keeps level taps off";
  // The dialog is closed before the second half; otherwise it alone could explain why the next tap
  // is ignored.
  ui().CloseDialog(&ui().levelCompleteDialog->entity(), nullptr, false, true);
  Run(0.3);
  // Setting freed by hand lets CheckLevelComplete declare the win at once, without playing the
  // rescue.
  level()->GetComponentInChildren<PlayerAndCageController>()->freed = true;
  gameplay().CheckLevelComplete();
  ASSERT_FALSE(GameMaster::isGameStart);
  TapAt({-0.6f, 0.3f});
  EXPECT_TRUE(left) << "a won level takes no taps";
}

// The separate click reader sends "OnClick" to entities tagged like boxes.
class Clickable : public bq::Component {
 public:
  static void Describe(bq::TypeBuilder<Clickable>& t) { t.Message("OnClick", &Clickable::OnClick); }
  void OnClick() { ++clicks; }
  int clicks = 0;
};

TEST_F(TapsTest, TheClickReaderSendsOnClickToABoxTaggedEntity) {
  // The type has to be registered before the JSON below can name it as a component.
  bq::TypeRegistry::Get().Add<Clickable>("Clickable");
  Spawn(R"({"name":"Clicks","components":[{"type":"TouchController"}]})");
  bq::Entity* crate = Spawn(R"({"name":"Crate","tag":"WoodBox","position":[1.2,-0.4],
      "components":[{"type":"BoxCollider2D","size":[0.3,0.3]},{"type":"Clickable"}]})");
  // Same collider and receiver as the crate, so the tag alone explains a count of 0.
  bq::Entity* plain = Spawn(R"({"name":"Plain","tag":"Untagged","position":[-1.2,-0.4],
      "components":[{"type":"BoxCollider2D","size":[0.3,0.3]},{"type":"Clickable"}]})");
  Run(0.1);  // the colliders join the simulation at the next step
  bq::Input::InjectClick(ScreenOf({1.2f, -0.4f}));
  Frame();
  bq::Input::InjectClick(ScreenOf({-1.2f, -0.4f}));
  Frame();
  EXPECT_EQ(crate->GetComponent<Clickable>()->clicks, 1);
  EXPECT_EQ(plain->GetComponent<Clickable>()->clicks, 0) << "only tags holding \"box\"";
}

TEST_F(TapsTest, TheClickReaderReportsABoxWithoutReceiver) {
  Spawn(R"({"name":"Clicks","components":[{"type":"TouchController"}]})");
  Spawn(R"({"name":"Mute Box","tag":"Box","position":[1.2,-0.4],"components":[{"type":"BoxCollider2D","size":[0.3,0.3]}]})");
  Run(0.1);
  // Capturing starts before the click, as the error is logged while that frame runs.
  bq::LogCapture log;
  bq::Input::InjectClick(ScreenOf({1.2f, -0.4f}));
  Frame();
  EXPECT_TRUE(log.Contains(bq::LogLevel::Error, "SendMessage OnClick has no receiver"));
}

}  // namespace
