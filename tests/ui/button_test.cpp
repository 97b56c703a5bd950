/*
 * Injects touches and mouse clicks into a live interface and checks which buttons react. Each
 * button made by the fixture appends its name to a shared list, so one comparison shows both who
 * was clicked and in what order. A frame normally runs between building the widgets and the first
 * press, and positions are given in reference units that ScreenOf turns into screen positions for
 * the raw input calls. The cases cover hit order, blocking, press and release rules, visual
 * feedback, messages bound in data, and handlers that destroy the objects being clicked.
 */
#include <string>
#include <vector>

#include "platform/engine/template.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "tests/ui/ui_fixture.h"

namespace bq::test {
namespace {

// Counts the named messages a button sends.
class ClickLog : public Component {
 public:
  static void Describe(TypeBuilder<ClickLog>& t) {
    // Binds the message text to a method. The text is what a button's onClick data names, and it
    // need not match the method's name.
    t.Message("Retry_OnClick", &ClickLog::Retry);
    t.Message("OnClick", &ClickLog::OnClick);
  }
  void Retry() { ++retries; }
  void OnClick() { ++onClicks; }
  int retries = 0, onClicks = 0;
};

class ButtonTest : public UITest {
 protected:
  // Registers the component under the name that the JSON template below uses in its "type" field.
  ButtonTest() { TypeRegistry::Get().Add<ClickLog>("ClickLog"); }
  // Builds a 200 x 100 widget centred on the given point. The handler keeps the name pointer
  // rather than a copy of the text, so the string must outlive the button; the callers pass
  // literals.
  UIButton* MakeButton(const char* name, Vec2 at, int depth = 0) {
    Widget* w = Make<Widget>(name, nullptr, at, {200, 100});
    w->depth = depth;
    UIButton* b = w->entity().AddComponent<UIButton>();
    b->AddOnClick([this, name] { clicked.push_back(name); });
    return b;
  }
  std::vector<std::string> clicked;
};

TEST_F(ButtonTest, ATapOnAButtonClicksItOnce) {
  MakeButton("Play", {100, 50});
  Frame();
  Tap({150, 60});
  EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
  EXPECT_EQ(ui->clickCount(), 1);
}

TEST_F(ButtonTest, AMouseClickClicksToo) {
  MakeButton("Play", {0, 0});
  Frame();
  Input::InjectClick(ScreenOf({0, 0}));
  Run(0.1);
  EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
}

TEST_F(ButtonTest, ADisabledButtonIgnoresPressesAndLetsThemThrough) {
  UIButton* below = MakeButton("Below", {0, 0}, 0);
  UIButton* above = MakeButton("Above", {0, 0}, 5);
  Frame();
  Tap({0, 0});
  EXPECT_EQ(clicked, std::vector<std::string>{"Above"});
  // A disabled button must drop out of hit testing altogether. If it only swallowed the press,
  // "Below" would never receive the second tap.
  above->isEnabled = false;
  Tap({0, 0});
  EXPECT_EQ(clicked, (std::vector<std::string>{"Above", "Below"}));
  below->isEnabled = false;
  Tap({0, 0});
  EXPECT_EQ(clicked.size(), 2u);
  // With both buttons disabled nothing under the pointer catches input, so a game could treat the
  // spot as free.
  EXPECT_FALSE(ui->IsPointerOverUI(ScreenOf({0, 0})));
}

TEST_F(ButtonTest, ADisabledButtonIsGreyed) {
  UIButton* b = MakeButton("Locked", {0, 0});
  Frame();
  EXPECT_EQ(b->widget()->finalColor(), Color::White());
  b->isEnabled = false;
  // Half a second leaves time for the tint to settle, since the check is for the exact disabled
  // colour.
  Run(0.5);
  EXPECT_EQ(b->state(), UIButton::State::Disabled);
  EXPECT_EQ(b->widget()->tint(), b->disabledColor);
  b->isEnabled = true;
  Run(0.5);
  EXPECT_EQ(b->widget()->tint(), Color::White());
}

TEST_F(ButtonTest, APressMustStartAndEndOnTheSameButton) {
  MakeButton("A", {-300, 0});
  MakeButton("B", {300, 0});
  Frame();
  struct Case {
    Vec2 down, up;
  } cases[] = {
      {{-300, 0}, {0, 400}},    // starts on A, ends on nothing
      {{-300, 0}, {300, 0}},    // starts on A, ends on B
      {{0, 400}, {-300, 0}},    // starts on nothing, ends on A
  };
  for (const Case& c : cases) Tap(c.down, c.up);
  EXPECT_TRUE(clicked.empty());
  // The count is checked as well as the list, so a click that was routed but reached no handler
  // would also fail.
  EXPECT_EQ(ui->clickCount(), 0);
}

TEST_F(ButtonTest, APressThatWandersOffAndBackStillClicks) {
  UIButton* b = MakeButton("A", {0, 0});
  Frame();
  Input::InjectTouchDown(0, ScreenOf({0, 0}));
  Frame();
  EXPECT_EQ(b->state(), UIButton::State::Pressed);
  Input::InjectTouchMove(0, ScreenOf({0, 500}));
  Frame();
  // The press is still held here and only its visual state has dropped back. The later release at
  // (10, 10) counts because the same button took the original touch.
  EXPECT_EQ(b->state(), UIButton::State::Normal);
  Input::InjectTouchMove(0, ScreenOf({10, 10}));
  Frame();
  Input::InjectTouchUp(0, ScreenOf({10, 10}));
  Frame();
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ButtonTest, OnlyTheTopmostWidgetReceivesThePress) {
  // Panel depth orders before widget depth.
  Entity* back = engine.CreateEntity("Back", rootEntity);
  back->AddComponent<UIPanel>()->depth = 0;
  Entity* front = engine.CreateEntity("Front", rootEntity);
  front->AddComponent<UIPanel>()->depth = 1;
  // Its widget depth of 50 would beat 0 if depths were compared directly. The panel depths 0 and 1
  // are compared first, so the other button wins.
  UIButton* a = MakeButton("HighDepthInBackPanel", {0, 0}, 50);
  a->entity().SetParent(back, false);
  UIButton* b = MakeButton("LowDepthInFrontPanel", {0, 0}, 0);
  b->entity().SetParent(front, false);
  Frame();
  Tap({0, 0});
  EXPECT_EQ(clicked, std::vector<std::string>{"LowDepthInFrontPanel"});
}

TEST_F(ButtonTest, ARaycastTargetBlocksButtonsBeneathIt) {
  MakeButton("Under", {0, 0});
  Widget* backdrop = Make<Widget>("Backdrop", nullptr, {0, 0}, {1920, 1080});
  backdrop->depth = 10;
  // This flag makes a plain widget without a button catch presses, as a dialog's backdrop has to.
  backdrop->raycastTarget = true;
  Frame();
  Tap({0, 0});
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(ui->IsPointerOverUI(ScreenOf({500, 300})));
  backdrop->SetAlpha(0);  // invisible widgets catch nothing
  Tap({0, 0});
  EXPECT_EQ(clicked, std::vector<std::string>{"Under"});
}

TEST_F(ButtonTest, InactiveAndFadedOutButtonsCatchNothing) {
  UIButton* b = MakeButton("A", {0, 0});
  Frame();
  b->entity().SetActive(false);
  Tap({0, 0});
  b->entity().SetActive(true);
  Entity* faded = engine.CreateEntity("Faded", rootEntity);
  // The panel's alpha is small but not zero, so this covers the cut-off for nearly invisible
  // widgets rather than the exact zero case.
  faded->AddComponent<UIPanel>()->SetAlpha(0.005f);
  b->entity().SetParent(faded, false);
  Tap({0, 0});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ButtonTest, DataBoundClicksSendNamedMessagesAndOnClickToTheButton) {
  // The click takes two routes. The bound message goes to the entity whose id is "header", while a
  // plain OnClick goes to the button's own entity. Both carry a ClickLog, and the header's
  // onClicks staying at 0 shows that OnClick does not travel up to the parent.
  auto tmpl = Parse(R"({
    "name": "Header", "layer": "UI",
    "components": [ { "type": "ClickLog" } ],
    "children": [
      { "name": "RetryButton", "id": "retry", "layer": "UI", "position": [100, 0],
        "components": [
          { "type": "UISprite", "width": 120, "height": 120 },
          { "type": "UIButton", "onClick": [ { "target": "#header", "message": "Retry_OnClick" } ] },
          { "type": "ClickLog" } ] } ],
    "id": "header"
  })");
  Entity* header = engine.Instantiate(*tmpl, rootEntity);
  ASSERT_NE(header, nullptr);
  Frame();
  Tap({100, 0});
  EXPECT_EQ(header->GetComponent<ClickLog>()->retries, 1);
  EXPECT_EQ(header->GetComponent<ClickLog>()->onClicks, 0);
  EXPECT_EQ(header->Find("RetryButton")->GetComponent<ClickLog>()->onClicks, 1);
}

TEST_F(ButtonTest, AMissingReceiverIsLoggedNotFatal) {
  Entity* target = engine.CreateEntity("Nobody");
  UIButton* b = MakeButton("A", {0, 0});
  b->onClick.push_back({target, "Nothing_OnClick"});
  Frame();
  // Must exist before the tap, because the warning is logged while the click is delivered.
  LogCapture log;
  Tap({0, 0});
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nothing_OnClick"));
}

TEST_F(ButtonTest, AHandlerThatDestroysItsButtonIsSafe) {
  UIButton* b = MakeButton("A", {0, 0});
  Entity* e = &b->entity();
  b->AddOnClick([this, e] { engine.Destroy(e); });
  // Added after the destroying handler, so it shows that the remaining handlers of the same click
  // still run once the button has been destroyed.
  b->AddOnClick([this] { clicked.push_back("second"); });
  Frame();
  Tap({0, 0});
  EXPECT_EQ(clicked, (std::vector<std::string>{"A", "second"}));
}

TEST_F(ButtonTest, AHandlerThatReplacesTheSceneAtOnceIsSafe) {
  UIButton* a = MakeButton("Menu", {-300, 0});
  MakeButton("Other", {300, 0});
  // The handler from MakeButton was added earlier and logs "Menu" before this one replaces the
  // scene. "Other" must then stay silent although its finger was lifted in the same frame.
  a->AddOnClick([this] { engine.NewScene("Menu"); });
  Frame();
  // Both fingers lift in the same frame: the second is routed after the scene is gone.
  Input::InjectTouchDown(0, ScreenOf({-300, 0}));
  Input::InjectTouchDown(1, ScreenOf({300, 0}));
  Frame();
  Input::InjectTouchUp(0, ScreenOf({-300, 0}));
  Input::InjectTouchUp(1, ScreenOf({300, 0}));
  Frame();
  Frame();
  EXPECT_EQ(clicked, std::vector<std::string>{"Menu"});
}

TEST_F(ButtonTest, PressFeedbackScalesAndRestoresTheButton) {
  UIButton* b = MakeButton("A", {0, 0});
  b->entity().SetLocalScale({2, 2, 2});
  Frame();
  Input::InjectTouchDown(0, ScreenOf({0, 0}));
  Run(0.5);
  // The feedback multiplies the button's own scale of 2 instead of setting an absolute one, and
  // release has to return to 2, not to 1.
  EXPECT_NEAR(b->entity().localScale().x, 2 * b->pressedScale, 1e-4);
  Input::InjectTouchUp(0, ScreenOf({0, 0}));
  Run(0.5);
  EXPECT_NEAR(b->entity().localScale().x, 2, 1e-4);
}

TEST_F(ButtonTest, RotatedButtonsAreHitInTheirOwnFrame) {
  UIButton* b = MakeButton("Tall", {0, 0});
  b->entity().SetLocalEulerAngles({0, 0, 90});  // 200 x 100 becomes 100 wide, 200 tall
  Frame();
  // After the turn the button reaches 100 units up and 50 sideways from its centre, so 90 up hits
  // and 90 sideways misses. Ignoring the rotation would give the opposite results.
  Tap({0, 90});
  EXPECT_EQ(clicked.size(), 1u);
  Tap({90, 0});
  EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace
}  // namespace bq::test
