// The caged hero: a deadly hit runs the whole rescue and then the win check.
#include "play/player_and_cage_controller.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/renderable.h"
#include "tests/play/play_fixture.h"

namespace {

using bq::test::PlayTest;

// Plays level 2 of the fixture, lets a saw fall on the hero's cage and checks the state at chosen
// moments after the hit. The fixture class starts the level and finds the cage controller and the
// saw. DropSaw taps the holder box and records when the hit sound began, and RunToAfterHit moves
// game time to an offset from that moment, so DropSaw has to come first. The tests of a harmless
// contact and of the falling rock do without the timeline and look only at what the contact did.
constexpr int64_t kFrame = 5000;  // 5 ms frames for a precise timeline

class RescueTest : public PlayTest {
 protected:
  RescueTest() {
    // Stored before the level starts, so that the win on level 2 can be seen to raise it to 3.
    bq::Preferences::SetInt("unclockedLevel", 2);
    StartLevel(2);
    Run(1.1, kFrame);
    cage = InLevel("Characters/PlayerAndCage")->GetComponent<PlayerAndCageController>();
    saw = InLevel("Saw");
  }
  /// Runs until `seconds` after the hit.
  void RunToAfterHit(double seconds) {
    double now = bq::Time::time();
    // A moment already past runs nothing, so the offsets within a test must rise. With a hit at
    // 3.2 s and the clock at 4.15 s, an offset of 1.05 runs 0.1 s more.
    if (hitTime + seconds > now) Run(hitTime + seconds - now, kFrame);
  }
  /// Breaks the holder box and waits for the saw to strike the cage.
  void DropSaw() {
    TapAt({0.f, 0.2f});
    // Polls the recorded sounds, since the hit has no other signal here; 400 frames of 5 ms end
    // the wait after 2 s if the saw misses.
    for (int i = 0; i < 400 && Plays("snd_hitZombie") == 0; ++i) Frame(kFrame);
    ASSERT_GT(Plays("snd_hitZombie"), 0) << "the saw never struck the cage";
    hitTime = FirstPlayTime("snd_hitZombie");
  }
  std::string HeroAnimation() { return cage->playerSkeletalAnimation->currentAnimationName(0); }

  PlayerAndCageController* cage = nullptr;
  // A Ref, because tests ask whether the saw still exists: it reads false once the entity is
  // destroyed, where a raw pointer would dangle.
  bq::Ref<bq::Entity> saw;
  double hitTime = 0;
};

TEST_F(RescueTest, TheHeroStartsTrapped) {
  std::string a = HeroAnimation();
  EXPECT_TRUE(a == "Trapped Sad" || a == "Trapped Frantic") << a;
  EXPECT_TRUE(cage->playerSkeletalAnimation->current(0)->loop);
  EXPECT_TRUE(cage->bc);
}

TEST_F(RescueTest, ADeadlySawRunsTheWholeRescueOnItsTimeline) {
  bq::Camera* cam = bq::Camera::main();
  float fitted = cam->orthographicSize;
  // A fatal assertion inside DropSaw only leaves DropSaw. The wrapper ends the test as well, so
  // nothing below is measured from a hitTime of 0.
  ASSERT_NO_FATAL_FAILURE(DropSaw());
  // At the hit: the cage breaks, the saw goes, the fit stops, the header hides.
  EXPECT_EQ(cage->skeletalAnimation->currentAnimationName(0), "Broken");
  EXPECT_FALSE(cage->skeletalAnimation->current(0)->loop);
  EXPECT_FALSE(saw);
  EXPECT_TRUE(CameraAspectRatioScaler::com->levelComplete);
  EXPECT_FALSE(gameplay().headerUI->activeSelf());

  RunToAfterHit(0.95);
  EXPECT_TRUE(cage->cage->enabled());
  // The search starts half a second after the hit to pass over the same clip played by the saw; -1
  // means no later play was found.
  EXPECT_EQ(FirstPlayTime("snd_destroyBox", hitTime + 0.5), -1) << "only the saw's own sound so far";
  RunToAfterHit(1.05);
  EXPECT_FALSE(cage->cage->enabled()) << "the cage opens at 1 s";
  // The tolerance of 0.011 s leaves room for two 5 ms frames around the 1 s mark.
  EXPECT_NEAR(FirstPlayTime("snd_destroyBox", hitTime + 0.5) - hitTime, 1.0, 0.011);
  EXPECT_TRUE(cage->cageParticleEffects[0]->isPlaying());
  EXPECT_FLOAT_EQ(cage->bc->size.x, 1.f);
  EXPECT_FLOAT_EQ(cage->bc->size.y, 0.3f);

  RunToAfterHit(1.45);
  EXPECT_FLOAT_EQ(cam->orthographicSize, fitted) << "no zoom before 1.5 s";
  RunToAfterHit(1.6);
  // 1.6 s is the middle of the zoom from 1.5 to 1.7 s, so the size must lie strictly between its
  // two ends.
  EXPECT_LT(cam->orthographicSize, fitted);
  EXPECT_GT(cam->orthographicSize, 0.25f);
  RunToAfterHit(1.75);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.25f) << "the zoom ends at 1.7 s";
  bq::Vec3 hero = cage->playerSkeletalAnimation->entity().position();
  EXPECT_NEAR(cam->entity().position().x, hero.x, 1e-4f);
  EXPECT_NEAR(cam->entity().position().y, hero.y + 0.1f, 1e-4f);
  EXPECT_NEAR(FirstPlayTime("snd_showHideDialog") - hitTime, 1.5, 0.011);

  RunToAfterHit(2.2);
  // rfind with position 0 gives 0 only for a name that begins with "Victory", so any other result
  // means the dance has not begun.
  EXPECT_NE(HeroAnimation().rfind("Victory", 0), 0u);
  RunToAfterHit(2.3);
  std::string a = HeroAnimation();
  EXPECT_TRUE(a == "Victory Dance" || a == "Victory Jump") << a;
  EXPECT_FLOAT_EQ(cage->playerSkeletalAnimation->timeScale, 1.25f);

  RunToAfterHit(4.7);
  EXPECT_TRUE(GameMaster::isGameStart) << "the win check waits until 4.75 s";
  RunToAfterHit(4.8);
  EXPECT_FALSE(GameMaster::isGameStart);
  EXPECT_EQ(bq::Preferences::GetInt("starAtLevel_2"), 1);
  EXPECT_EQ(bq::Preferences::GetInt("unclockedLevel"), 3);
  EXPECT_TRUE(ui().levelCompleteDialog->entity().activeSelf());
  // Two seconds past the win check is long enough for the periodic refit to have overwritten the
  // zoom if it were still running.
  RunToAfterHit(7);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.25f) << "no refit after the win";
}

TEST_F(RescueTest, TheKillMarkerMatchesInAnyCase) {
  // The marker is in capitals and has text on both sides, so neither an exact nor a case-sensitive
  // comparison would find it.
  saw->tag = "sawKILLZOMBIEtag";
  ASSERT_NO_FATAL_FAILURE(DropSaw());
  EXPECT_EQ(cage->skeletalAnimation->currentAnimationName(0), "Broken");
}

TEST_F(RescueTest, AHarmlessContactDoesNothing) {
  saw->tag = "Star";
  // DropSaw can't be used here, because it fails when no hit sound comes; the box is tapped
  // directly and the saw gets 2 s to fall.
  TapAt({0.f, 0.2f});
  Run(2, kFrame);
  EXPECT_TRUE(saw);
  EXPECT_EQ(Plays("snd_hitZombie"), 0);
  EXPECT_NE(cage->skeletalAnimation->currentAnimationName(0), "Broken");
  EXPECT_FALSE(CameraAspectRatioScaler::com->levelComplete);
}

TEST_F(RescueTest, ADeadlyEntityThatIsNoSawIsLeftAlone) {
  bq::Ref<bq::Entity> rockRef = Spawn(R"({"name":"Rock","tag":"KillZombie","position":[0.1,-0.5],
      "components":[{"type":"Rigidbody2D"},{"type":"CircleCollider2D","radius":0.05}]})");  // on the cage's side
  Run(0.2, kFrame);
  ASSERT_GT(Plays("snd_hitZombie"), 0);
  // The rock has the deadly tag, so the hit sound must play, yet unlike the saw it has to outlive
  // the hit.
  EXPECT_TRUE(rockRef);
}

TEST_F(RescueTest, TheWinCheckComesEvenWithoutACamera) {
  ASSERT_NO_FATAL_FAILURE(DropSaw());
  // The camera goes just after the hit, well before the zoom is due at 1.5 s, so the rest of the
  // sequence has to carry on without it.
  engine.Destroy(&bq::Camera::main()->entity());
  RunToAfterHit(4.8);
  EXPECT_EQ(Plays("snd_showHideDialog"), 0) << "the zoom (and its sound) is skipped";
  EXPECT_FALSE(GameMaster::isGameStart);
}

}  // namespace
