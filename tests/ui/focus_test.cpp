// Keyboard focus over any screen: which buttons can take it, where the
// arrows and Tab lead, what Enter presses, and when the ring shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/navigation.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "tests/ui/ui_fixture.h"

namespace bq::test {
namespace {

class FocusTest : public UITest {
 protected:
  FocusTest() {
    focus = &UIFocus::Install(engine);
    focus->SetRingSprite(Sprite::FromTexture(std::make_shared<Texture>(16, 16, Color::White())), {4, 4, 4, 4}, 10);
  }
  UIButton* Button(const std::string& name, Vec2 at, Entity* parent = nullptr) {
    Widget* w = Make<Widget>(name.c_str(), parent, at, {140, 140});
    UIButton* b = w->entity().AddComponent<UIButton>();
    b->AddOnClick([this, name] { clicked.push_back(name); });
    return b;
  }
  /// A key pressed and let go (the release shows on the second frame).
  void Key(bq::Key k) {
    Input::InjectKeyPress(k);
    Frame();
    Frame();
  }
  std::string Focused() const { return focus->focused() ? focus->focused()->entity().name : "none"; }
  UIFocus* focus = nullptr;
  std::vector<std::string> clicked;
};

// A plus of buttons around the middle, one far to the upper right.
//            Up
//   Left   Middle   Right        Far (600, 300)
//           Down
TEST_F(FocusTest, ArrowsGoToTheNearestButtonThatWay) {
  Button("Middle", {0, 0});
  Button("Up", {0, 250});
  Button("Down", {0, -250});
  Button("Left", {-300, 0});
  Button("Right", {300, 0});
  Button("Far", {600, 300});
  Frame();
  Key(bq::Key::Down);  // the first key only shows the focus, on the button nearest the middle
  EXPECT_EQ(Focused(), "Middle");
  EXPECT_TRUE(focus->ringShown());
  struct Step {
    bq::Key key;
    const char* to;
  };
  const Step steps[] = {{bq::Key::Up, "Up"},       {bq::Key::Up, "Up"},  // nothing further up: it stays
                        {bq::Key::Down, "Middle"}, {bq::Key::Right, "Right"},
                        {bq::Key::Right, "Far"},   {bq::Key::Left, "Up"},  // back left and a little down
                        {bq::Key::Down, "Middle"}, {bq::Key::Left, "Left"}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.to) << "after key " << static_cast<int>(s.key);
  }
}

TEST_F(FocusTest, TabStepsInReadingOrderAndWraps) {
  Button("B", {200, 200});
  Button("A", {-200, 200});
  Button("C", {0, -200});
  Frame();
  Key(bq::Key::Tab);
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    Key(bq::Key::Tab);
    order.push_back(Focused());
  }
  // From C, the button nearest the middle: the top row left to right, then on.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "A"}));
  Input::InjectKeyDown(bq::Key::Shift);
  Key(bq::Key::Tab);
  EXPECT_EQ(Focused(), "C");
}

TEST_F(FocusTest, EnterPressesTheFocusedButtonOnceAndTheLevelBehindNeverSeesIt) {
  Button("Play", {0, 0});
  Frame();
  Key(bq::Key::Tab);
  Input::InjectKeyPress(bq::Key::Return);
  Frame();
  EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
  EXPECT_FALSE(Navigation::Pressed(NavAction::Press));
  Frame();
  EXPECT_EQ(clicked.size(), 1u);
}

// Only what a tap would reach takes the focus: a dialog's backdrop covers
// the buttons behind it, hidden, switched-off and off-screen ones are out.
TEST_F(FocusTest, OnlyButtonsATapWouldReachTakeTheFocus) {
  Button("Header", {-700, 400});
  Button("Off", {0, 400})->isEnabled = false;
  Button("Gone", {0, -400})->entity().SetActive(false);
  Button("Beyond", {2400, 0});  // on the next page of a wide strip
  Frame();
  EXPECT_EQ(focus->Focusables().size(), 1u);
  Key(bq::Key::Tab);
  EXPECT_EQ(Focused(), "Header");

  Entity* dialog = engine.CreateEntity("Dialog", rootEntity);
  dialog->layer = layers::UI;
  dialog->AddComponent<UIPanel>()->depth = 10;
  Widget* backdrop = Make<Widget>("Backdrop", dialog, {0, 0}, {1920, 1080});
  backdrop->raycastTarget = true;
  Button("Dialog OK", {0, 0}, dialog);
  Frame();
  EXPECT_EQ(Focused(), "Dialog OK") << "the dialog takes the focus as it comes up";
  Input::InjectKeyPress(bq::Key::Left);
  Frame();
  EXPECT_EQ(Focused(), "Dialog OK") << "the header behind the backdrop is out of reach";
  EXPECT_TRUE(Navigation::Pressed(NavAction::Left)) << "an arrow with nowhere to go is left for the screen";
  Frame();
  engine.Destroy(dialog);
  Frame();
  Frame();
  EXPECT_EQ(Focused(), "Header") << "and gives it back when it goes";
}

TEST_F(FocusTest, TheRingFollowsTheFocusAndHidesForThePointer) {
  UIButton* play = Button("Play", {0, 0});
  Frame();
  EXPECT_FALSE(focus->ringShown()) << "no ring before a key is used";
  Key(bq::Key::Tab);
  ASSERT_TRUE(focus->ringShown());
  Entity* ring = engine.Find("Focus Ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->parent(), &play->entity());
  auto* sprite = ring->GetComponent<UISprite>();
  EXPECT_FLOAT_EQ(sprite->width, 160);  // the button and a margin of 10 each side
  Input::InjectMouseMove({100, 100});
  Frame();
  EXPECT_FALSE(focus->ringShown());
  bool owned = true;
  focus->SetMovesOwner([&] { return owned; });
  Input::InjectKeyPress(bq::Key::Tab);
  Frame();
  EXPECT_FALSE(focus->ringShown()) << "a level steering its own highlight hides the ring";
  EXPECT_TRUE(Navigation::Pressed(NavAction::Next));
}

}  // namespace
}  // namespace bq::test
