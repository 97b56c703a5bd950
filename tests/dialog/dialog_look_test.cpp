// Pictures of the level-complete dialog over a won level, for a person to
// look at. Disabled in normal runs; run with
//   test_dialog --gtest_also_run_disabled_tests --gtest_filter='*Look*'
// and find the PNG files in $BRISQUEL_LOOK_DIR (default /tmp).
#include <cstdlib>
#include <filesystem>

#include "platform/services/native_share.h"

#include "tests/dialog/dialog_fixture.h"

namespace bq::test {
namespace {

class DialogLookTest : public DialogTest {
 protected:
  static std::string LookFile(const std::string& name) {
    const char* dir = std::getenv("BRISQUEL_LOOK_DIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name + ".png";
  }
  void Shot(const std::string& name) { EXPECT_EQ(window->SaveScreenshot(LookFile(name)), ""); }
  // Level 1 won by tapping its first box, as a player would.
  void WinLevelOne(SocialController::AskShareWhen rule = SocialController::AskShareWhen::LevelCompleteAndGet3Star) {
    OpenWindow(1280, 720);
    StartWonLevel();
    social().askShareWhen = rule;
    Entity* blocks = InLevel("Blocks");
    ASSERT_TRUE(blocks && blocks->childCount() > 0);
    Ref<Entity> box = blocks->GetChild(0);
    TapAt({box->position().x, box->position().y});
    for (int i = 0; i < 1000 && !dialog().entity().activeSelf(); ++i) Frame(kFrame);
    ASSERT_TRUE(dialog().entity().activeSelf());
    t0 = Time::time();
  }
};

TEST_F(DialogLookTest, DISABLED_ShareButton) {
  WinLevelOne();
  RunUntil(0.15);
  Shot("dialog_slide_in");
  RunUntil(0.45);
  Shot("dialog_star_sparkle");
  RunUntil(1.2);
  Shot("dialog_share_button");
}

TEST_F(DialogLookTest, DISABLED_AskToShare) {
  WinLevelOne(SocialController::AskShareWhen::CompleteAllLevel);
  RunUntil(1.2);
  Shot("dialog_ask_to_share");
  Button("Ask Share Dialog/Ask Share Button")->Click();  // the shared picture, once the ask dialog is gone
  RunUntil(1.5);
  std::filesystem::copy_file(NativeShare::ImagePath(), LookFile("dialog_shared_picture"),
                             std::filesystem::copy_options::overwrite_existing);
  Shot("dialog_after_ask_closed");
  dialog().NextLevelButton_OnClick();
  RunUntil(1.6);
  Shot("dialog_leaving");
}

}  // namespace
}  // namespace bq::test
