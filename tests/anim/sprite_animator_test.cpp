/*
 * Plays lists of sprite frames on a zombie and checks which sprite its renderer shows as time
 * passes. The fixture gives the animator three states, and RunTo steps the engine in frames of 10
 * ms up to a given time, so a test can name the moment at which it looks. Besides timing, the
 * tests cover switching states, one-shot states, loading from a template, and a late hook that
 * replaces the sprite after the animator has set it.
 */
#include <gtest/gtest.h>

#include "platform/engine/resources.h"
#include "platform/render/anim/anim.h"
#include "platform/render/anim/sprite_animator.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {
namespace {

// Ends in a slash because the paths are built by plain joining.
const std::string kGreen = "Textures/Zombies/Green/";

// Builds a state whose frame paths repeat its name as folder and file: "Walk" with 4 frames gives
// Walk/Walk_0 to Walk/Walk_3 under the green folder.
SpriteAnimationState State(const char* name, int frames, float fps, bool loop) {
  SpriteAnimationState s{name, {}, fps, loop};
  for (int i = 0; i < frames; ++i) s.frames.push_back(kGreen + name + "/" + name + "_" + std::to_string(i));
  return s;
}

/// Shows the sprite of the same name from another zombie's folder, after the
/// animator has run: one shared animation, many skins.
class Reskin : public Component {
 public:
  std::string folder = "Textures/Zombies/Violet/Walk/";
  SpriteAnimator* animator = nullptr;
  std::vector<std::string> seen;  // the frame the animator set, each frame
  int sharedFrames = 0;           // frames in which it was the shared (green) sprite
  void LateUpdate() override {
    SpriteRenderer* r = animator->renderer();
    if (!r || !r->sprite) return;
    // Noted before the swap below overwrites the sprite; afterwards the animator's own choice
    // could no longer be read from the renderer.
    seen.push_back(r->sprite->name);
    // Comparing pointers is enough to tell the skins apart, although their sprites share names,
    // because loading the same path again returns the same sprite.
    if (r->sprite == Resources::Load<Sprite>(kGreen + "Walk/" + r->sprite->name)) ++sharedFrames;
    r->sprite = Resources::Load<Sprite>(folder + animator->currentSpriteName());
  }
};

class SpriteAnimatorTest : public EngineTest {
 protected:
  SpriteAnimatorTest() {
    RegisterRenderTypes();
    RegisterAnimTypes();
    zombie = engine.CreateEntity("Zombie");
    sprite = engine.CreateEntity("Sprite", zombie)->AddComponent<SpriteRenderer>();
    animator = zombie->AddComponent<SpriteAnimator>();
    animator->target = "Sprite";
    // Die borrows the two Idle pictures, so its frames report the names Idle_0 and Idle_1.
    animator->states = {State("Walk", 4, 10, true), State("Idle", 2, 4, true), SpriteAnimationState{"Die", {kGreen + "Idle/Idle_0", kGreen + "Idle/Idle_1"}, 10, false}};
  }
  /// Runs frames of 10 ms until `seconds` have passed since the last call.
  void RunTo(double seconds) {
    // Repeated adding of 0.01 drifts by tiny amounts; without the small margin a sum just short of
    // the target would cost one extra frame.
    while (elapsed_ + 1e-9 < seconds) {
      Frame(10000);
      elapsed_ += 0.01;
    }
  }
  Entity* zombie;
  SpriteRenderer* sprite;
  SpriteAnimator* animator;
  // Time run through RunTo since the start of the test. Its targets are therefore absolute:
  // RunTo(0.25) after RunTo(0.10) runs 0.15 s. Frames run directly are not counted.
  double elapsed_ = 0;
};

// The frame shown is the time multiplied by the rate, rounded down, modulo the frame count: at
// 1.31 s and 10 fps that is 13 modulo 4, so Walk_1.
TEST_F(SpriteAnimatorTest, FrameNamesFollowTheFrameRate) {
  struct At { double time; const char* frame; };
  animator->Play("Walk");
  for (At at : {At{0.01, "Walk_0"}, {0.09, "Walk_0"}, {0.10, "Walk_1"}, {0.25, "Walk_2"}, {0.39, "Walk_3"},
                {0.40, "Walk_0"}, {0.85, "Walk_0"}, {1.21, "Walk_0"}, {1.31, "Walk_1"}}) {
    RunTo(at.time);
    EXPECT_EQ(animator->currentSpriteName(), at.frame) << "at " << at.time;
    ASSERT_NE(sprite->sprite, nullptr);
    EXPECT_EQ(sprite->sprite->name, at.frame) << "at " << at.time;
  }
  EXPECT_EQ(sprite->sprite, Resources::Load<Sprite>(kGreen + "Walk/Walk_1"));
}

// Without a call to Play the animator starts by itself. The second entity names a default state
// and leaves its target unset, so it also shows that a renderer is then looked for among the
// children.
TEST_F(SpriteAnimatorTest, FirstStatePlaysUnlessADefaultIsNamed) {
  Frame(10000);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  Entity* other = engine.CreateEntity("Other");
  engine.CreateEntity("Sprite", other)->AddComponent<SpriteRenderer>();
  auto* a = other->AddComponent<SpriteAnimator>();
  a->states = animator->states;
  a->defaultState = "Idle";
  Frame(10000);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(a->currentSpriteName(), "Idle_0");
  EXPECT_NE(a->renderer(), nullptr);  // found among the children without a target
}

TEST_F(SpriteAnimatorTest, SwitchingStateStartsItsFirstFrameAndSpeedScales) {
  animator->Play("Walk");
  RunTo(0.25);
  EXPECT_EQ(animator->currentSpriteName(), "Walk_2");
  // Had this call restarted Walk, only 0.06 s would have passed by the next check and it would
  // still show Walk_0.
  animator->Play("Walk");  // already playing: goes on
  RunTo(0.31);
  EXPECT_EQ(animator->currentSpriteName(), "Walk_3");
  animator->Play("Idle");
  animator->speed = 2;
  RunTo(0.32);
  EXPECT_EQ(animator->currentSpriteName(), "Idle_0");
  RunTo(0.45);  // 0.14 s at double speed is 0.28 s of a 4 fps state
  EXPECT_EQ(animator->currentSpriteName(), "Idle_1");
  // The second argument forces a restart even though Idle is already playing.
  animator->Play("Idle", true);
  RunTo(0.46);
  EXPECT_EQ(animator->currentSpriteName(), "Idle_0");
}

// Two frames at 10 fps last 0.2 s: at 0.15 the last frame is up but its time has not run out. Much
// later the state is finished and still shows frame 1 instead of wrapping to 0.
TEST_F(SpriteAnimatorTest, OneShotStateHoldsItsLastFrame) {
  animator->Play("Die");
  RunTo(0.15);
  EXPECT_FALSE(animator->isFinished());
  EXPECT_EQ(animator->currentSpriteName(), "Idle_1");
  RunTo(1.0);
  EXPECT_TRUE(animator->isFinished());
  EXPECT_EQ(animator->currentFrame(), 1);
}

// A failed Play returns false and leaves the playing state as it was, so a wrong name costs a
// warning and not a blank sprite.
TEST_F(SpriteAnimatorTest, UnknownStateWarnsAndKeepsTheCurrentOne) {
  animator->Play("Idle");
  LogCapture log;
  EXPECT_FALSE(animator->Play("Run"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'Run'"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

// The late hook replaces the sprite on every frame, so the animator has to set its own again each
// time, even while the frame index stays the same. If it wrote only on a change of frame, the
// count of shared sprites would fall behind the number of frames seen.
TEST_F(SpriteAnimatorTest, LateHookSwapsInTheSameNameFromAnotherFolder) {
  auto* reskin = zombie->AddComponent<Reskin>();
  reskin->animator = animator;
  animator->Play("Walk");
  for (double t : {0.05, 0.15, 0.25, 0.35, 0.45}) {
    RunTo(t);
    // The animator set the shared frame during the updates; the late hook replaced it.
    EXPECT_EQ(reskin->sharedFrames, static_cast<int>(reskin->seen.size()));
    EXPECT_EQ(sprite->sprite, Resources::Load<Sprite>("Textures/Zombies/Violet/Walk/" + animator->currentSpriteName()));
  }
  // Entry n was noted at (n + 1) * 10 ms, so entries 4, 14 and 24 belong to 0.05, 0.15 and 0.25 s.
  EXPECT_EQ(reskin->seen[4], "Walk_0");
  EXPECT_EQ(reskin->seen[14], "Walk_1");
  EXPECT_EQ(reskin->seen[24], "Walk_2");
}

TEST_F(SpriteAnimatorTest, ReadsStatesFromATemplate) {
  // The template is read by its full path from the fixtures, while the sprites it names are looked
  // up under this root.
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  auto tmpl = Template::FromFile(std::string(BRISQUEL_TEST_FIXTURES) + "/Resources/Anim/ExampleZombie.json", "ExampleZombie");
  ASSERT_NE(tmpl, nullptr);
  Entity* e = engine.Instantiate(*tmpl);
  ASSERT_NE(e, nullptr);
  auto* a = e->GetComponent<SpriteAnimator>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->states.size(), 2u);
  EXPECT_EQ(a->states[0].frames.size(), 4u);
  EXPECT_FLOAT_EQ(a->states[0].fps, 8);
  Frame(10000);
  EXPECT_EQ(a->currentStateName(), "Idle");
  auto* r = e->Find("Sprite")->GetComponent<SpriteRenderer>();
  ASSERT_NE(r->sprite, nullptr);
  EXPECT_EQ(r->sprite->name, "Idle_0");
}

}  // namespace
}  // namespace bq::test
