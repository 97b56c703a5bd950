/*
 * Runs the ending's components against the engine clock and checks what they show at set moments:
 * a cover that fades out and back, a text that pops in and goes, a swaying logo, and a hero who
 * wears a saved face or his own. The earlier tests spawn one component from JSON so that its
 * timing can be chosen, while the last two load the shipped Ending scene. Time moves only when a
 * test runs frames, mostly through At, which takes a point on the clock and not a duration, so
 * checks have to follow each other in rising time.
 */
#include <cmath>

#include "faceroom/face_fetch.h"
#include "faceroom/face_image/face_file.h"
#include "frontend/ending_black_gradient.h"
#include "frontend/ending_hero_face.h"
#include "frontend/ending_text.h"
#include "frontend/logo_sway.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/entity.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "tests/support/scratch_dir.h"
#include "tests/menu/menu_fixture.h"

namespace bq::test {
namespace {

class EndingTest : public MenuTest {
 protected:
  // In microseconds, so 100 frames make one second.
  static constexpr int64_t kFrame = 10000;
  // Stops at the first frame whose time is at or past the target, and runs nothing if that moment
  // is already behind. Rounding to whole microseconds keeps the comparison exact.
  void At(double seconds) {  // runs until `seconds` after the first frame
    while (engine.timeMicros() < std::llround(seconds * 1e6)) Frame(kFrame);
  }
};

TEST_F(EndingTest, TheCoverFadesAwayHoldsAndFadesBackIntoTheMenu) {
  struct Case {
    float delay;
  } cases[] = {{0}, {2}};
  const std::string firstScene = engine.activeScene().name;
  for (const Case& c : cases) {
    Entity* music = Spawn(R"({"name":"Music","components":[{"type":"AudioSource","loop":true}]})");
    Entity* e = Spawn(R"({"name":"Cover","components":[{"type":"UITexture"},{"type":"EndingBlackGradient",
        "tex":"#cover","secondsToShow":3}],"id":"cover"})");
    auto* cover = e->GetComponent<EndingBlackGradient>();
    // Music and delay are set after Spawn but before the first frame, so the cover has them when
    // it first runs.
    cover->music = music->GetComponent<AudioSource>();
    cover->initialDelay = c.delay;
    UITexture* tex = e->GetComponent<UITexture>();
    // The second case starts with the clock well past zero, so every moment below is counted from
    // here.
    const double t0 = engine.timeMicros() / 1e6;
    Frame(kFrame);  // first frame: cover on, music silent
    if (c.delay > 0) {
      EXPECT_FLOAT_EQ(tex->alpha(), 1.f);
      EXPECT_FLOAT_EQ(cover->music->volume, 0.f);
      At(t0 + c.delay - 0.02);
      EXPECT_FLOAT_EQ(tex->alpha(), 1.f);
    }
    // Halfway through a one-second fade: alpha has dropped from 1 to 0.5, and the volume has
    // climbed to 0.15, half of its final 0.3. The alpha tolerance of 0.03 allows for three frames
    // of 0.01 each.
    At(t0 + c.delay + 0.5);
    EXPECT_NEAR(tex->alpha(), 0.5f, 0.03f);
    EXPECT_NEAR(cover->music->volume, 0.15f, 0.01f);
    At(t0 + c.delay + 1.05);
    EXPECT_EQ(tex->alpha(), 0.f);
    EXPECT_NEAR(cover->music->volume, 0.3f, 1e-5f);
    At(t0 + c.delay + 1 + 3 + 1);  // one second into the two-second fade back
    EXPECT_NEAR(tex->alpha(), 0.5f, 0.03f);
    EXPECT_EQ(engine.activeScene().name, firstScene);
    // The fade back ends at 1 + 3 + 2 = 6 seconds after the delay; the extra 0.1 leaves room for
    // the scene change.
    At(t0 + c.delay + 6.1);
    EXPECT_EQ(engine.activeScene().name, "Menu");
    // The cover has replaced the scene with the menu, so the run's state and the scene are both
    // renewed before the next case.
    GameMaster::ResetRun();
    engine.NewScene(firstScene);
  }
}

TEST_F(EndingTest, ATextPopsInAfterItsDelayStaysAndGoes) {
  Entity* e = Spawn(R"({"name":"Text","components":[{"type":"AudioSource","clip":"Sounds/snd_endingTextPop",
      "playOnAwake":false},{"type":"EndingText","initialDelay":3,"secondsToShow":4}]})");
  // The text removes its own entity at the end. A Ref then turns false, where the raw pointer
  // would dangle.
  Ref<Entity> text = e;
  Frame(kFrame);
  // The pop falls half a second after initialDelay: with a delay of 3 nothing shows at 3.49, and
  // the growth and its sound have begun by 3.55.
  At(3.49);
  EXPECT_EQ(text->localScale().x, 0.f);
  EXPECT_EQ(Plays("snd_endingTextPop"), 0);
  At(3.55);
  EXPECT_GT(text->localScale().x, 0.f);
  EXPECT_EQ(Plays("snd_endingTextPop"), 1);
  At(4.52);
  EXPECT_FLOAT_EQ(text->localScale().x, 1.f);
  At(7.49);
  EXPECT_FLOAT_EQ(text->localScale().x, 1.f);
  // secondsToShow counts from the pop and not from full size: 3.5 + 4 = 7.5. The same sound plays
  // again as the text shrinks.
  At(7.55);
  EXPECT_LT(text->localScale().x, 1.f);
  EXPECT_EQ(Plays("snd_endingTextPop"), 2);
  At(7.8);
  EXPECT_FALSE(text);  // gone 0.25 s after it began to shrink
}

TEST_F(EndingTest, TheLogoHoldsStillThenSwingsTwoDegreesEachWayEveryFourSeconds) {
  engine.NewScene("Ending");
  Entity* logo = Spawn(R"({"name":"Logo","components":[{"type":"LogoSway"}]})");
  // Folds the angle around zero, so that 358 degrees reads as -2.
  auto angle = [&] { return mathf::DeltaAngle(0, logo->eulerAngles().z); };
  At(1.5);
  EXPECT_EQ(angle(), 0.f);
  At(4.2);
  // From 4 s on the angle is the triangle wave itself.
  float lo = 10, hi = -10;
  double start = engine.timeMicros() / 1e6;
  // Four seconds are one whole period, so both turning points are met wherever sampling begins.
  // The wave covers 8 degrees in that time, 0.02 per frame, so a sample lands well within 0.05 of
  // each end.
  while (engine.timeMicros() / 1e6 < start + 4) {
    Frame(kFrame);
    float a = angle();
    EXPECT_NEAR(a, logo->GetComponent<LogoSway>()->rot(), 1e-3f);
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_NEAR(lo, -2.f, 0.05f);
  EXPECT_NEAR(hi, 2.f, 0.05f);
  // One period later the same angle comes back.
  float now = angle();
  At(engine.timeMicros() / 1e6 + 4);
  EXPECT_NEAR(angle(), now, 0.05f);
}

TEST_F(EndingTest, TheLogoEasesIntoTheSwingAtAQuarterDegreePerFrame) {
  engine.NewScene("Ending");
  Entity* logo = Spawn(R"({"name":"Logo","components":[{"type":"LogoSway"}]})");
  At(1.5);
  float prev = mathf::DeltaAngle(0, logo->eulerAngles().z);
  EXPECT_EQ(prev, 0.f);
  for (int i = 0; i < 50; ++i) {
    Frame(kFrame);
    float a = mathf::DeltaAngle(0, logo->eulerAngles().z);
    // The limit holds for each single frame, so jumping from rest straight onto the wave would
    // fail even if the later angles were right.
    EXPECT_LE(std::fabs(a - prev), 0.25f + 1e-3f);
    prev = a;
  }
}

TEST_F(EndingTest, TheShippedEndingPlaysItsTextsAndReturnsToTheMenu) {
  Frame(kFrame);  // the scene comes up a frame after the start of the clock
  ASSERT_TRUE(engine.LoadSceneNow("Ending"));
  Frame(kFrame);
  auto texts = engine.FindObjectsOfType<EndingText>();
  EXPECT_GE(texts.size(), 3u);
  EXPECT_EQ(Plays("Ending Theme"), 1);
  int delays = 0;
  for (EndingText* t : texts) delays += t->initialDelay > 0;
  EXPECT_GE(delays, 2);
  auto* cover = engine.FindObjectOfType<EndingBlackGradient>();
  ASSERT_NE(cover, nullptr);
  // Worked out while the cover still exists, since the change to the menu takes it away. The sum
  // is the delay, the one-second fade, the hold and the two-second fade back, as in the cover test
  // above.
  const double length = cover->initialDelay + 1 + cover->secondsToShow + 2;
  At(length - 0.5);
  EXPECT_EQ(engine.activeScene().name, "Ending");
  EXPECT_TRUE(engine.FindObjectsOfType<EndingText>().empty());  // every text has gone
  At(length + 0.3);
  EXPECT_EQ(engine.activeScene().name, "Menu");
  EXPECT_NE(MenuController::com.get(), nullptr);
}

TEST_F(EndingTest, TheEndingsHeroWearsTheSavedFaceAndHairOrHisOwnFace) {
  // Keeps the face file written here out of the real data folder.
  ScratchDir data;
  Paths::SetDataDir(data.path());
  // Makes the face arrive within the two frames run below. The setting is static, so the end of
  // the test turns it off again.
  FaceFetch::SetSynchronous(true);
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair3");
  Preferences::SetFloat("FaceRoomHairColorR", 1);
  Preferences::SetFloat("FaceRoomHairColorG", 0);
  Preferences::SetFloat("FaceRoomHairColorB", 0);
  // The saved case has to come first, because the second pass deletes the file it wrote. The hair
  // settings stay for both passes, so the hair must show with either face.
  for (bool saved : {true, false}) {
    if (saved) {
      // Plain blue at 1280 wide, so that both size and colour identify the saved picture.
      ASSERT_EQ(FaceFile::Save(FaceImage(1280, 960, {0, 0, 255, 255}).EncodePng()), "");
    } else {
      std::filesystem::remove(FaceFile::Path());
    }
    ASSERT_TRUE(engine.LoadSceneNow("Ending"));
    Frame(kFrame);
    Frame(kFrame);
    auto* hero = engine.FindObjectOfType<EndingHeroFace>();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->loaded());
    EXPECT_EQ(hero->showsSavedFace(), saved);
    ASSERT_NE(hero->face->mainTexture, nullptr);
    if (saved) {
      EXPECT_EQ(hero->face->mainTexture->width(), 1280);
      EXPECT_EQ(hero->face->mainTexture->GetPixel(5, 5).b, 1.f);
      EXPECT_LT(hero->face->entity().localScale().y, 0);  // mirrored like the hero's in play
    } else {
      EXPECT_EQ(hero->face->mainTexture, Resources::Load<Texture>("Default/DefaultFace"));
      EXPECT_GT(hero->face->entity().localScale().y, 0);
    }
    EXPECT_EQ(hero->hair->sprite, Resources::Load<Sprite>("Hair/Hair3"));
    EXPECT_EQ(hero->hair->color, (Color{1, 0, 0, 1}));
  }
  FaceFetch::SetSynchronous(false);
}

}  // namespace
}  // namespace bq::test
