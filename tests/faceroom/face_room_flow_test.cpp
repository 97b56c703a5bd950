// The face room's screens: the walk from the capture offer to leaving, and
// the guards against presses while a screen changes.
#include <gtest/gtest.h>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/engine/type_info.h"
#include "platform/services/application.h"
#include "platform/ui/ui_texture.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

using FaceRoomFlow = FaceRoomTest;

// Uses Open and not OpenAndSettle, because the test has to watch the waiting second and the
// slide-in that OpenAndSettle would run past.
TEST_F(FaceRoomFlow, OpensWithTheCaptureOfferOnceTheRoomHasSlidIn) {
  LogCapture log;
  FaceRoom2D* room = Open();
  ASSERT_NE(room, nullptr);
  // Checked before any frame has run: the shared pointer is already set when the template has been
  // instantiated.
  EXPECT_EQ(FaceRoom2D::com.get(), room);
  Frame();
  // Every screen waits below the view, inactive; the room itself at -1280.
  EXPECT_EQ(room->parentUI->anchoredPosition(), (Vec2{0, -1280}));
  EXPECT_EQ(room->captureYourFaceUI->anchoredPosition(), (Vec2{0, -500}));
  EXPECT_EQ(room->chooseHairstyleUI->anchoredPosition(), (Vec2{0, -620}));
  EXPECT_FALSE(room->captureYourFaceUI->entity().activeSelf());
  // The opening waits one second. Running 0.9 s and then 0.2 s puts one check on each side of it,
  // so a delay that is clearly shorter or longer fails.
  Run(0.9);
  EXPECT_FALSE(room->isTransitioningScreens);
  Run(0.2);  // the slide-in has begun
  EXPECT_TRUE(room->isTransitioningScreens);
  Settle(room);
  EXPECT_TRUE(log.Contains("FaceRoom Transitioned in!"));
  EXPECT_TRUE(log.Contains("Cameras were found!"));
  EXPECT_TRUE(Shown(room->parentUI));
  EXPECT_TRUE(Shown(room->captureYourFaceUI));
  EXPECT_FALSE(room->noCamerasFoundUI->entity().activeSelf());
}

// Follows the whole path with each screen's own handler, settling after each step. The settling
// matters: a handler called while a screen is still changing is ignored, and the walk would stop
// there.
TEST_F(FaceRoomFlow, WalksFromTheOfferToLeaving) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  ASSERT_TRUE(Shown(room->captureYourFaceUI));

  room->Yes_CaptureYourFace();
  Settle(room);
  ASSERT_TRUE(Shown(room->captureModeUI));
  EXPECT_FALSE(room->captureYourFaceUI->entity().activeSelf());
  EXPECT_EQ(room->camera()->captureButtonText->text, "Please Wait - 3");
  EXPECT_FALSE(room->camera()->captureButton->IsInteractive());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Turn ON live webcam capture HERE!"));

  // The countdown: one caption a second from the moment the camera starts.
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButtonText->text == "Please Wait - 2"; }, 1));
  // Taken in the frame the caption turns to 2, which is when the camera starts. The caption must
  // then turn to 1 after 1.0 s and to "Capture" after 2.0 s; the tolerance of 0.02 s is a little
  // over one frame at 60 a second.
  const int64_t started = engine.timeMicros();
  ASSERT_NE(FaceRoomCamera::webcamTexture, nullptr);
  EXPECT_TRUE(FaceRoomCamera::webcamTexture->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButtonText->text == "Please Wait - 1"; }, 2));
  EXPECT_NEAR((engine.timeMicros() - started) / 1e6, 1.0, 0.02);
  EXPECT_FALSE(room->camera()->captureButton->IsInteractive());
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButtonText->text == "Capture"; }, 2));
  EXPECT_NEAR((engine.timeMicros() - started) / 1e6, 2.0, 0.02);
  EXPECT_TRUE(room->camera()->captureButton->IsInteractive());
  EXPECT_TRUE(room->camera()->showingWebcam());
  EXPECT_EQ(room->camera()->target->texture()->width(), 1280);

  room->CaptureButton();
  Settle(room);
  ASSERT_TRUE(Shown(room->areYouHappyWithThisCaptureUI));
  EXPECT_TRUE(log.Contains("Grab Capture!"));
  EXPECT_TRUE(room->camera()->hasTexBytes());
  // After the capture the preview holds a still picture and no longer the live one, which is why
  // its height is now 960 and the camera can stop playing.
  EXPECT_FALSE(room->camera()->showingWebcam());
  EXPECT_EQ(room->camera()->target->texture()->width(), 1280);
  EXPECT_EQ(room->camera()->target->texture()->height(), 960);
  EXPECT_FALSE(FaceRoomCamera::webcamTexture->isPlaying());

  room->Yes_AreYouHappyWithThisCapture();
  Settle(room);
  ASSERT_TRUE(Shown(room->chooseHairstyleUI));
  // The hairstyle screen moves the player display up to 732 and shrinks it to 0.725.
  // BackFromTheHairstyleReturnsThePlayerDisplay checks the way back to 635 and full size.
  EXPECT_FLOAT_EQ(room->stage()->player->anchoredPosition().y, 732);
  EXPECT_NEAR(room->stage()->player->entity().localScale().x, 0.725f, 1e-4);

  room->Next_ChooseHairstyle();
  Settle(room);
  ASSERT_TRUE(Shown(room->chooseHairColorUI));
  room->Next_ChooseHairColor();
  Settle(room);
  ASSERT_TRUE(Shown(room->confirmFaceRoomUI));

  room->Save_ConfirmFaceRoom();
  EXPECT_TRUE(std::filesystem::exists(dataDir / "FaceRoom.png"));  // saved before the slide-out
  // Waits for the log line because Settle is no use here: the transition flag stays set after
  // leaving, so Settle would run its full 5 seconds.
  ASSERT_TRUE(RunUntil([&] { return log.Contains("FaceRoom Faded out! Setting screen to horizontal ..."); }, 2));
  EXPECT_EQ(room->parentUI->anchoredPosition(), (Vec2{0, -1280}));
  EXPECT_FALSE(room->confirmFaceRoomUI->entity().activeSelf());
  EXPECT_TRUE(room->isTransitioningScreens);
  // Covers the whole walk, since the log has been captured from before the room opened; one error
  // line at any step fails the test.
  for (auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(FaceRoomFlow, PlaysItsSoundsAndKeepsTheBackgroundWithTheForeground) {
  // Counts the plays of a clip since the test began, so the expected numbers below add up from
  // step to step and don't start again at zero.
  auto plays = [&](const std::string& clip) {
    int n = 0;
    for (auto& r : audio->Recording()) n += r.clip == clip;
    return n;
  };
  FaceRoom2D* room = Open();
  // At 1.2 s the room is about 0.2 s into its slide. Comparing positions in mid-motion shows that
  // the background and the particles, 200 higher, move along with the room and don't just end in
  // the right place.
  Run(1.2);  // sliding in
  EXPECT_EQ(room->stage()->backgroundRoot->anchoredPosition(), room->parentUI->anchoredPosition());
  EXPECT_FLOAT_EQ(room->stage()->particleSystemRT->entity().localPosition().y, room->parentUI->anchoredPosition().y + 200);
  Settle(room);
  EXPECT_EQ(room->stage()->backgroundRoot->anchoredPosition(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(room->stage()->particleSystemRT->entity().localPosition().y, 200);
  EXPECT_EQ(plays("snd_showHideDialog"), 2);  // the room, then the first screen
  EXPECT_EQ(plays("snd_clickButton"), 0);
  room->No_CaptureYourFace();
  // Read without running a frame, so the click sound has to start inside the handler itself.
  EXPECT_EQ(plays("snd_clickButton"), 1);
  Settle(room);
  EXPECT_EQ(plays("snd_showHideDialog"), 3);
  room->ExitFaceRoom();
  EXPECT_EQ(plays("snd_showHideDialog"), 4);
  // Still one: leaving through ExitFaceRoom plays the dialog sound but no click.
  EXPECT_EQ(plays("snd_clickButton"), 1);
}

TEST_F(FaceRoomFlow, EveryButtonOfTheTemplateReachesAHandler) {
  FaceRoom2D* room = Open();
  int buttons = 0;
  // The true includes inactive objects. Every screen starts switched off, so without it the
  // buttons on them would be skipped.
  for (UIButton* button : room->entity().GetComponentsInChildren<UIButton>(true)) {
    ++buttons;
    ASSERT_FALSE(button->onClick.empty()) << button->entity().name;
    for (auto& click : button->onClick) {
      ASSERT_TRUE(click.target) << button->entity().name;
      bool handled = false;
      // Clicks name their handler by text, which the compiler can't check, so a renamed method
      // would only show up here. It is enough that one component on the target knows the message.
      for (auto& c : click.target->components())
        handled = handled || (c->type() && c->type()->FindMessage(click.message));
      EXPECT_TRUE(handled) << button->entity().name << " -> " << click.message;
    }
  }
  // A lower bound, so that the loop above can't pass by finding no buttons or only a few.
  EXPECT_GE(buttons, 30);
  // Each screen starts inactive.
  for (Widget* screen : {room->noCamerasFoundUI.get(), room->captureYourFaceUI.get(), room->exitWithoutSavingUI.get(),
                         room->captureModeUI.get(), room->areYouHappyWithThisCaptureUI.get(),
                         room->chooseHairstyleUI.get(), room->chooseHairColorUI.get(), room->confirmFaceRoomUI.get(),
                         room->noCameraPermissionUI.get()}) {
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->entity().activeSelf()) << screen->entity().name;
  }
  EXPECT_EQ(room->hair()->hairIcons.size(), 6u);
  ASSERT_NE(room->camera()->horizontalMask, nullptr);
  EXPECT_EQ(room->camera()->horizontalMask->width, 1280);
}

TEST_F(FaceRoomFlow, TheTemplatesYesButtonStartsTheCapture) {
  FaceRoom2D* room = OpenAndSettle();
  // Clicks the real button and doesn't call the handler, so the template's wiring is tested along
  // with it.
  room->captureYourFaceUI->entity().Find("Yes")->GetComponent<UIButton>()->Click();
  Settle(room);
  EXPECT_TRUE(Shown(room->captureModeUI));
}

// Presses once a frame after the change begins and again 0.3 s later, since the guard has to hold
// for the whole transition and not just its start. The exit screen still at -500 shows that
// neither press moved it.
TEST_F(FaceRoomFlow, APressDuringATransitionIsIgnored) {
  FaceRoom2D* room = OpenAndSettle();
  room->Yes_CaptureYourFace();
  Frame();
  room->No_CaptureYourFace();  // too soon: ignored
  Run(0.3);
  room->No_CaptureYourFace();
  Settle(room);
  EXPECT_TRUE(Shown(room->captureModeUI));
  EXPECT_FALSE(room->exitWithoutSavingUI->entity().activeSelf());
  EXPECT_EQ(room->exitWithoutSavingUI->anchoredPosition(), (Vec2{0, -500}));
}

TEST_F(FaceRoomFlow, ExitIsIgnoredMidTransitionAndFinalOnceAccepted) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  room->No_CaptureYourFace();
  Run(0.2);
  room->ExitFaceRoom();  // ignored: a screen is changing
  Settle(room);
  ASSERT_TRUE(Shown(room->exitWithoutSavingUI));
  EXPECT_TRUE(Shown(room->parentUI));
  EXPECT_FALSE(log.Contains("FaceRoom Faded out!"));

  // The same call that was ignored above is accepted now that the screen is at rest.
  room->ExitFaceRoom();
  EXPECT_TRUE(room->isTransitioningScreens);
  Run(0.7);
  EXPECT_EQ(room->parentUI->anchoredPosition(), (Vec2{0, -1280}));
  EXPECT_EQ(log.Count("FaceRoom Faded out! Setting screen to horizontal ..."), 1);
  // Nothing is accepted any more.
  room->No_ExitWithoutSaving();
  // The transition flag is never cleared after leaving, and that blocks these presses. The two
  // seconds that follow give a wrongly accepted one time to show up as a second log line or a
  // changed screen.
  room->ExitFaceRoom();
  Run(2);
  // ExitFaceRoom slides the room out and leaves the current screen switched on, unlike
  // Yes_ExitWithoutSaving, which switches its screen off.
  EXPECT_TRUE(room->exitWithoutSavingUI->entity().activeSelf());
  EXPECT_FALSE(room->captureYourFaceUI->entity().activeSelf());
  EXPECT_EQ(log.Count("FaceRoom Faded out!"), 1);
}

TEST_F(FaceRoomFlow, LeavingWithoutSavingWritesNothing) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  room->No_CaptureYourFace();
  Settle(room);
  room->Yes_ExitWithoutSaving();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("FaceRoom Faded out!"); }, 2));
  EXPECT_FALSE(room->exitWithoutSavingUI->entity().activeSelf());
  EXPECT_FALSE(std::filesystem::exists(dataDir / "FaceRoom.png"));
  // Leaving must not store the hair choice either, so the preference is checked as well as the
  // picture file.
  EXPECT_FALSE(Preferences::HasKey("FaceRoomHairPath"));
}


TEST_F(FaceRoomFlow, TheConfirmScreenRisesFrom500FirstAndFrom620AfterBack) {
  FaceRoom2D* room = OpenAndSettle();
  for (auto step : {&FaceRoom2D::Yes_CaptureYourFace}) (room->*step)();
  Settle(room);
  // The capture handler drops a press while the button is locked, so the walk pauses here for the
  // countdown before it goes on with the remaining steps.
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 4));
  for (auto step : {&FaceRoom2D::CaptureButton, &FaceRoom2D::Yes_AreYouHappyWithThisCapture,
                    &FaceRoom2D::Next_ChooseHairstyle}) {
    (room->*step)();
    Settle(room);
  }
  ASSERT_TRUE(Shown(room->chooseHairColorUI));

  // Presses Next, stops at the frame the screen is switched on and reads where it stands. RunUntil
  // returns without running another frame once its condition holds, so the slide hasn't moved the
  // screen yet.
  auto risesFrom = [&](float y) {
    room->Next_ChooseHairColor();
    // The frame the screen is switched on, it still stands at its hidden place.
    EXPECT_TRUE(RunUntil([&] { return room->confirmFaceRoomUI->entity().activeSelf(); }, 1));
    EXPECT_EQ(room->confirmFaceRoomUI->anchoredPosition(), (Vec2{0, y}));
    Settle(room);
    EXPECT_TRUE(Shown(room->confirmFaceRoomUI));
  };
  risesFrom(-500);
  room->Back_ConfirmFaceRoom();
  Settle(room);
  ASSERT_TRUE(Shown(room->chooseHairColorUI));
  // Back parks the screen at -620, not at the -500 it started from, so the second rise begins
  // lower. Code that assumes a single hidden position would make the screen jump.
  EXPECT_EQ(room->confirmFaceRoomUI->anchoredPosition(), (Vec2{0, -620}));
  risesFrom(-620);
}

TEST_F(FaceRoomFlow, BackFromTheHairstyleReturnsThePlayerDisplay) {
  FaceRoom2D* room = OpenAndSettle();
  room->Yes_CaptureYourFace();
  Settle(room);
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 4));
  room->CaptureButton();
  Settle(room);
  room->Yes_AreYouHappyWithThisCapture();
  Settle(room);
  room->Back_ChooseHairstyle();
  Settle(room);
  EXPECT_TRUE(Shown(room->areYouHappyWithThisCaptureUI));
  EXPECT_FLOAT_EQ(room->stage()->player->anchoredPosition().y, 635);
  EXPECT_FLOAT_EQ(room->stage()->player->entity().localScale().x, 1);
  room->No_AreYouHappyWithThisCapture();
  Settle(room);
  EXPECT_TRUE(Shown(room->captureYourFaceUI));
}

TEST_F(FaceRoomFlow, NoCameraShowsTheNoCameraScreen) {
  // Set before the room opens, because the opening decides which screen comes first from the
  // devices it finds.
  CaptureDevices::UseTestCamera("/dev/video-none");
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  EXPECT_TRUE(room->camera()->webcamDevices.empty());
  EXPECT_TRUE(Shown(room->noCamerasFoundUI));
  EXPECT_FALSE(room->captureYourFaceUI->entity().activeSelf());
  EXPECT_TRUE(log.Contains("No Cameras Available!"));
}

TEST_F(FaceRoomFlow, DebugNoCameraCountsOnlyInTheEditor) {
  for (bool editor : {false, true}) {
    Application::SetEditor(editor);
    FaceRoom2D* room = Open();
    // Set after Open but before the opening second is over, so it is in place when the room picks
    // its first screen.
    room->debugNoCamera = true;
    Run(1.05);
    Settle(room);
    // The flag is set in both rounds, so only the editor setting differs: outside the editor the
    // offer appears, inside it the no-camera screen.
    EXPECT_EQ(Shown(room->noCamerasFoundUI), editor) << editor;
    EXPECT_EQ(Shown(room->captureYourFaceUI), !editor) << editor;
    engine.Destroy(room->entity().root());
    Frame();
  }
  // The setting is global and would otherwise carry over into tests that run later.
  Application::SetEditor(false);
}

TEST_F(FaceRoomFlow, ARefusedPermissionShowsTheNoticeAndLeadsBackToTheOffer) {
  CameraPermission::Simulate(false);
  FaceRoom2D* room = OpenAndSettle();
  room->Yes_CaptureYourFace();
  Settle(room);
  // The press first changes to the capture screen, and the notice follows as a second transition.
  // The Settle above can end between the two, so this waits for the notice to be switched on, and
  // the next Settle for it to arrive.
  ASSERT_TRUE(RunUntil([&] { return room->noCameraPermissionUI->entity().activeSelf(); }, 1));
  Settle(room);
  EXPECT_TRUE(Shown(room->noCameraPermissionUI));
  EXPECT_FALSE(room->captureModeUI->entity().activeSelf());
  EXPECT_EQ(FaceRoomCamera::webcamTexture, nullptr);  // no camera was started
  room->OK_NoUserPermission();
  Settle(room);
  EXPECT_TRUE(Shown(room->captureYourFaceUI));
}

}  // namespace
}  // namespace bq::test
