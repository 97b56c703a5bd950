// Sharing a picture of the screen: when it is taken and what is written.
#include <fstream>
#include <iterator>

#include "platform/render/png_io.h"
#include "platform/services/native_share.h"
#include "tests/dialog/dialog_fixture.h"

namespace bq::test {
namespace {

using Share = DialogTest;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Share, TheSharedPictureIsAPngOfTheScreen) {
  OpenWindow(640, 360);
  StartWonLevel();
  profile().currentLevel = 12;
  ShowDialog(1);
  RunUntil(1.0);
  EXPECT_FALSE(fs::exists(NativeShare::ImagePath()));
  const std::vector<uint8_t> withDialog = window->ReadPixels();
  Button("Share Button")->Click();
  Frame(kFrame);
  EXPECT_FALSE(fs::exists(NativeShare::ImagePath()));  // taken from the next frame
  Frame(kFrame);
  ASSERT_TRUE(fs::exists(NativeShare::ImagePath()));
  DecodedImage img = ReadPngFile(NativeShare::ImagePath());
  ASSERT_TRUE(img.ok()) << img.error;
  EXPECT_EQ(img.width, Screen::width());
  EXPECT_EQ(img.height, Screen::height());
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 360);
  // The picture is a frame that was drawn, without the interface: the dialog
  // over the hero is not in it, and comes back on the screen right after.
  EXPECT_EQ(img.rgba, window->ReadPixels());
  EXPECT_NE(img.rgba, withDialog);
  Frame(kFrame);
  EXPECT_NE(window->ReadPixels(), img.rgba);
  EXPECT_EQ(ReadAll(NativeShare::TextPath()), social().GetSharingText());
  EXPECT_NE(ReadAll(NativeShare::TextPath()).find("I just beat level 12!\n"), std::string::npos);
}

TEST_F(Share, TheNextShareReplacesTheFile) {
  OpenWindow(320, 180);
  StartWonLevel();
  ShowDialog(1);
  RunUntil(1.0);
  social().ShareNow();
  Frame(kFrame);
  Frame(kFrame);
  auto first = fs::last_write_time(NativeShare::ImagePath());
  dialog().ShareButtonNew_OnClick();
  dialog().ShareButtonNew_OnClick();  // twice: two shares, one file
  Frame(kFrame);
  Frame(kFrame);
  EXPECT_GE(fs::last_write_time(NativeShare::ImagePath()), first);
  int pngs = 0;
  for (auto& f : fs::directory_iterator(dataDir)) pngs += f.path().extension() == ".png";
  EXPECT_EQ(pngs, 1);
}

TEST_F(Share, TheAskDialogLeavesBeforeThePictureIsTaken) {
  OpenWindow(320, 180);
  StartWonLevel();
  ShowDialog(3);  // three stars ask to share with the default rule
  RunUntil(2.1);
  Entity* ask = dialog().askShareDialog.get();
  ASSERT_TRUE(ask->activeSelf());
  Button("Ask Share Dialog/Ask Share Button")->Click();
  double click = Now();
  double shared = -1;
  bool askGoneWhenShared = false, backdropGoneWhenShared = false;
  while (Now() < click + 0.5) {
    Frame(kFrame);
    if (shared < 0 && fs::exists(NativeShare::ImagePath())) {
      shared = Now() - click;
      askGoneWhenShared = !ask->activeSelf();
      backdropGoneWhenShared = !dialog().blackPanelForAskShareDialog->activeSelf();
    }
  }
  EXPECT_NEAR(shared, 0.2 + kFrame / 1e6, 0.011);  // the frame after the ask dialog went
  EXPECT_TRUE(askGoneWhenShared);
  EXPECT_TRUE(backdropGoneWhenShared);
  EXPECT_TRUE(dialog().entity().activeSelf());  // the level-complete dialog stays
  EXPECT_TRUE(ui().blackPanel->entity().activeSelf());
}

TEST_F(Share, ClosingTheAskDialogKeepsTheLevelCompleteDialog) {
  StartWonLevel();
  ShowDialog(3);
  RunUntil(2.1);
  Button("Ask Share Dialog/Ask Share Close Button")->Click();
  RunUntil(2.35);
  EXPECT_FALSE(dialog().askShareDialog->activeSelf());
  EXPECT_FALSE(dialog().blackPanelForAskShareDialog->activeSelf());
  EXPECT_TRUE(dialog().entity().activeSelf());
  EXPECT_TRUE(ui().blackPanel->entity().activeSelf());
  EXPECT_TRUE(TouchUI());
  EXPECT_FALSE(fs::exists(NativeShare::ImagePath()));
}

TEST_F(Share, WithoutAScreenNothingIsShared) {
  StartWonLevel();
  LogCapture log;
  social().ShareNow();
  Frame(kFrame);
  EXPECT_FALSE(fs::exists(NativeShare::ImagePath()));
  EXPECT_TRUE(log.Contains("SOCIAL CONTROLLER: no screen"));
}

}  // namespace
}  // namespace bq::test
