/*
 * Checks what Escape does through the back key system: it clicks a back button that accepts
 * presses, does nothing when none does, and leaves the Ending scene. The fixture installs input,
 * UI and back key handling on one engine, and its buttons record their names when clicked.
 */
#include "frontend/back_key.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_fixture.h"

namespace {

class BackKeyTest : public bq::test::GameTest {
 protected:
  BackKeyTest() {
    bq::InputSystem::Install(engine);
    bq::UISystem::Install(engine);
    BackKeySystem::Install(engine);
  }
  // The click handler keeps the name as a bare pointer, so pass a string literal or something else
  // that outlives the button.
  bq::UIButton* Button(const char* name, bool enabled) {
    bq::Entity* e = engine.CreateEntity(name);
    e->layer = bq::layers::UI;
    auto* b = e->AddComponent<bq::UIButton>();
    b->isEnabled = enabled;
    b->AddOnClick([this, name] { pressed.push_back(name); });
    return b;
  }
  void PressEscape() {
    bq::Input::InjectKeyPress(bq::Key::Escape);
    Frame();
    Frame();
  }
  std::vector<std::string> pressed;
};

TEST_F(BackKeyTest, EscapePressesTheFirstBackButtonThatAcceptsPresses) {
  engine.NewScene("Level");
  Button("Menu Button", false);  // the dialog's menu button while it slides: ignored
  Button("Pause Button", true);
  PressEscape();
  // Comparing the whole list also catches a second click from the same key press.
  EXPECT_EQ(pressed, std::vector<std::string>{"Pause Button"});
}

TEST_F(BackKeyTest, EscapeDoesNothingWhileEveryBackButtonIsOff) {
  engine.NewScene("Level");
  Button("Pause Button", false);
  PressEscape();
  EXPECT_TRUE(pressed.empty());
}

TEST_F(BackKeyTest, EscapeLeavesTheEnding) {
  engine.NewScene("Ending");
  bq::Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);  // any scene named Menu will do
  PressEscape();
  EXPECT_NE(engine.activeScene().name, "Ending");
}

}  // namespace
