/*
 * Poses the bones and slots of a small example skeleton from keyed animations, and checks angles,
 * scales, colours and sprites at chosen times. The fixture instantiates a template whose
 * SkeletonAnimation starts playing Idle; tests then replace, queue or slow animations on track 0
 * and step the engine by exact microseconds. Keyed rotations add to the setup pose, so the arm's
 * expected angles are written as 10 plus the animated part. The closing tests need no engine: they
 * sample key lists and parse skeleton JSON directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/render/anim/anim.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/anim/skeleton_data.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {
namespace {

// The bone's local rotation about z in degrees, the axis that the rotate keys turn.
float Angle(Entity* e) { return e->localEulerAngles().z; }

class SkeletonTest : public EngineTest {
 protected:
  // The order matters: types must be registered and the assets root set before the template is
  // instantiated, because that is when its components are created by type name and resource paths
  // must resolve under the fixtures.
  SkeletonTest() {
    RegisterRenderTypes();
    RegisterAnimTypes();
    Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);
    auto tmpl = Template::FromFile(std::string(BRISQUEL_TEST_FIXTURES) + "/Resources/Anim/ExampleSkeleton.json", "ExampleSkeleton");
    root = engine.Instantiate(*tmpl);
    anim = root->GetComponent<SkeletonAnimation>();
    arm = root->Find("Body/Arm");
    head = root->Find("Body/Head");
    body = root->Find("Body");
    cage = root->Find("Cage")->GetComponent<SpriteRenderer>();
  }
  // The resource cache outlives the engine of a single test, so it is emptied here to keep one
  // test's assets out of the next.
  ~SkeletonTest() override { Resources::ClearCache(); }

  Entity* root;
  SkeletonAnimation* anim;
  Entity *arm, *head, *body;
  SpriteRenderer* cage;
};

// In the first half second of Idle the arm climbs 180 degrees per second, so a quarter of a second
// adds 45 to the setup angle of 10. Many of the angles further down follow from this rate.
TEST_F(SkeletonTest, InitialAnimationPlaysFromTheData) {
  ASSERT_NE(anim->skeletonData, nullptr);
  EXPECT_EQ(anim->currentAnimationName(), "Idle");
  EXPECT_TRUE(anim->current()->loop);
  EXPECT_NEAR(Angle(arm), 10, 1e-3f);  // setup 10 degrees, Idle keys 0 at time 0
  Frame(250000);
  EXPECT_NEAR(Angle(arm), 10 + 45, 1e-3f);
}

// With a time scale of 2 each frame counts double: 125 ms moves the animation 0.25 s. A looping
// entry reports completion once per pass, a one-shot entry once in total.
TEST_F(SkeletonTest, LoopingThenOneShotWithATimeScale) {
  anim->timeScale = 2;
  int idlePasses = 0;
  anim->current()->onComplete = [&](SkeletonTrackEntry&) { ++idlePasses; };
  Frame(125000);  // Idle at 0.25: the arm halfway up, the head halfway along an eased rise
  EXPECT_NEAR(Angle(arm), 10 + 45, 1e-3f);
  EXPECT_NEAR(head->localPosition().y, 1 + 0.1f * 0.5f, 1e-4f);
  Frame(250000);  // Idle at 0.75
  EXPECT_NEAR(Angle(arm), 10 + 45, 1e-3f);
  Frame(250000);  // Idle at 1.25: one pass done, the loop starts over
  EXPECT_EQ(idlePasses, 1);
  EXPECT_NEAR(Angle(arm), 10 + 45, 1e-3f);
  Frame(500000);  // 2.25
  EXPECT_EQ(idlePasses, 2);

  int waveDone = 0;
  // The returned entry is where a callback for this one run is attached; it does not carry over to
  // the animation it replaces or to later ones.
  auto wave = anim->SetAnimation(0, "Wave", false);
  ASSERT_NE(wave, nullptr);
  wave->onComplete = [&](SkeletonTrackEntry& e) {
    ++waveDone;
    EXPECT_EQ(e.animationName, "Wave");
  };
  EXPECT_EQ(anim->currentAnimationName(), "Wave");
  // The head is not keyed by Wave: back at its setup position at once.
  EXPECT_NEAR(head->localPosition().y, 1, 1e-6f);
  // Frame length in real microseconds, then the arm angle, body scale and number of completions
  // expected after it.
  struct At { int64_t micros; float arm, bodyScale; int done; };
  // The doubled time scale still applies, so the frames reach 0.125, 0.25, 0.45, 0.55 and 1.55 s
  // of Wave. The body scale grows evenly from 1 to 2 over 0.5 s, giving 1.25 at 0.125 and 1.9 at
  // 0.45.
  for (At at : {At{62500, 10 + 22.5f, 1.25f, 0},   // Wave at 0.125: linear towards 45
                At{62500, 10 + 45, 1.5f, 0},       // 0.25: the stepped key holds 45...
                At{100000, 10 + 45, 1.9f, 0},      // 0.45: ...until the next key
                At{50000, 10 + 10, 2, 1},          // 0.55: done, the last key holds
                At{500000, 10 + 10, 2, 1}}) {      // and stays: one-shots complete once
    Frame(at.micros);
    EXPECT_NEAR(Angle(arm), at.arm, 1e-3f);
    EXPECT_NEAR(body->localScale().x, at.bodyScale, 1e-4f);
    EXPECT_NEAR(body->localScale().y, at.bodyScale, 1e-4f);
    EXPECT_EQ(waveDone, at.done);
  }
  // Idle was replaced, so its entry must have stopped counting passes while Wave ran.
  EXPECT_EQ(idlePasses, 2);
  EXPECT_EQ(anim->currentAnimationName(), "Wave");
  EXPECT_TRUE(anim->current()->completed);
}

TEST_F(SkeletonTest, QueuedAnimationFollowsACompletedOneShot) {
  anim->SetAnimation(0, "Wave", false);
  // A delay of 0 means that Idle starts when the entry before it completes, not at once.
  auto idle = anim->AddAnimation(0, "Idle", true, 0);
  ASSERT_NE(idle, nullptr);
  Frame(400000);
  EXPECT_EQ(anim->currentAnimationName(), "Wave");
  // The time by which the frame overshoots the end of Wave goes to Idle: 0.6 less 0.5 leaves 0.1
  // s, worth 18 degrees of the arm.
  Frame(200000);  // Wave ended at 0.5; Idle has played 0.1 of it
  EXPECT_EQ(anim->currentAnimationName(), "Idle");
  EXPECT_NEAR(anim->current()->trackTime, 0.1f, 1e-4f);
  EXPECT_NEAR(Angle(arm), 10 + 18, 1e-3f);
  EXPECT_NEAR(body->localScale().x, 1, 1e-6f);  // Idle does not key the body: setup pose
}

// Behind a looping animation a delay of 0 waits for the end of the pass in progress: queued at
// 0.3, Wave is still waiting at 0.9 and has played 0.1 s at 1.1. A positive delay instead cuts
// into the pass.
TEST_F(SkeletonTest, QueuedAnimationWaitsForTheLoopInProgressOrItsDelay) {
  Frame(300000);  // Idle (1 s, looping) at 0.3
  anim->AddAnimation(0, "Wave", false, 0);
  Frame(600000);
  EXPECT_EQ(anim->currentAnimationName(), "Idle");
  Frame(200000);  // 1.1: the pass ended at 1.0
  EXPECT_EQ(anim->currentAnimationName(), "Wave");
  EXPECT_NEAR(anim->current()->trackTime, 0.1f, 1e-4f);

  // Starts Idle afresh at 0, so the delay below is counted from here: the switch is not yet due at
  // 0.2 s and has happened by 0.3.
  anim->SetAnimation(0, "Idle", true);
  anim->AddAnimation(0, "Wave", false, 0.25f);  // 0.25 s after Idle started
  Frame(200000);
  EXPECT_EQ(anim->currentAnimationName(), "Idle");
  Frame(100000);
  EXPECT_EQ(anim->currentAnimationName(), "Wave");
}

// Both calls return null and warn, and the warning also names the skeleton asset. The null matters
// to callers that go on to set a callback on the entry.
TEST_F(SkeletonTest, UnknownAnimationWarnsAndKeepsTheCurrentOne) {
  LogCapture log;
  EXPECT_EQ(anim->SetAnimation(0, "Moonwalk", true), nullptr);
  EXPECT_EQ(anim->AddAnimation(0, "Moonwalk", true), nullptr);
  EXPECT_EQ(log.Count("no animation 'Moonwalk'"), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Anim/Example"));
  EXPECT_EQ(anim->currentAnimationName(), "Idle");
}

TEST_F(SkeletonTest, TimeScaleZeroFreezes) {
  Frame(100000);
  float before = Angle(arm);
  anim->timeScale = 0;
  Frame(300000);
  EXPECT_FLOAT_EQ(Angle(arm), before);
  engine.timeScale = 0.5f;  // game time scales too
  anim->timeScale = 1;
  Frame(200000);
  // The frozen frame adds nothing, and 0.2 s at half game speed adds 0.1, so Idle stands at 0.2 s
  // and the arm has turned 36 degrees from its setup angle.
  EXPECT_NEAR(Angle(arm), 10 + 90 * 0.2f / 0.5f, 1e-3f);
}

// Slot keys drive the colour and the sprite of a renderer. Three sprite states are told apart:
// before the first key the setup sprite stays, a key with a name swaps it, and a key with null
// removes it.
TEST_F(SkeletonTest, SlotsChangeColourAlphaAndSprite) {
  auto setupSprite = cage->sprite;
  ASSERT_NE(setupSprite, nullptr);
  EXPECT_EQ(setupSprite->name, "dot");
  auto* face = head->GetComponent<SpriteRenderer>();
  anim->SetAnimation(0, "Fade", false);
  EXPECT_FLOAT_EQ(face->color.r, 1);
  EXPECT_FLOAT_EQ(face->color.a, 1);
  Frame(250000);
  EXPECT_NEAR(face->color.r, 0.75f, 1e-3f);
  EXPECT_NEAR(face->color.b, 0.25f, 1e-3f);
  EXPECT_NEAR(face->color.a, 0.75f, 1e-3f);
  EXPECT_EQ(cage->sprite, setupSprite);  // before its first key: the setup sprite
  Frame(300000);  // 0.55
  ASSERT_NE(cage->sprite, nullptr);
  EXPECT_EQ(cage->sprite->name, "dot_alt");
  Frame(250000);  // 0.8: the null key hides it
  EXPECT_EQ(cage->sprite, nullptr);
  // No frame runs between this call and the checks, so the switch itself has to put back the
  // colour and sprite that Fade changed.
  anim->SetAnimation(0, "Idle", true);  // not keyed by Idle: back to setup
  EXPECT_EQ(face->color, Color::White());
  EXPECT_EQ(cage->sprite, setupSprite);
}

// This entity has an Arm but none of the other parts that the animation keys. Two frames are run
// to show that each missing part is reported once and not on every frame.
TEST_F(SkeletonTest, MissingBoneIsNamedOnce) {
  LogCapture log;
  Entity* e = engine.CreateEntity("Lonely");
  engine.CreateEntity("Arm", e);
  // Kept inactive until the data and the initial animation are set, so that both are in place when
  // the component starts.
  e->SetActive(false);
  auto* a = e->AddComponent<SkeletonAnimation>();
  a->skeletonData = Resources::Load<SkeletonData>("Anim/Example");
  a->initialAnimation = "Idle";
  e->SetActive(true);
  Frame(100000);
  Frame(100000);
  EXPECT_EQ(log.Count("has no bone 'Head'"), 1);
  EXPECT_EQ(log.Count("has no bone 'Body'"), 1);
  EXPECT_EQ(log.Count("has no slot 'Cage'"), 1);
  // After 0.2 s the arm has turned 36 degrees, with no 10 added because this arm's own setup angle
  // is 0.
  EXPECT_NEAR(Angle(e->Find("Arm")), 36, 1e-3f);  // the bones it has still move
}

/// Reads a bone in the late hooks, as a face that follows the head does.
class Follower : public Component {
 public:
  // Must be set before the first frame, since the late hook reads through it without a check.
  Entity* bone = nullptr;
  float seenAngle = -1;
  void LateUpdate() override { seenAngle = bone->localEulerAngles().z; }
};

// If the bones were posed after the late hooks, the follower would still see the setup angle of 10
// on this frame instead of 55.
TEST_F(SkeletonTest, BonesArePosedBeforeTheLateHooks) {
  auto* follower = root->AddComponent<Follower>();
  follower->bone = arm;
  Frame(250000);
  EXPECT_NEAR(follower->seenAngle, 10 + 45, 1e-3f);
}

TEST_F(SkeletonTest, SwappingTheDataKeepsThePlayingEntrySafe) {
  auto entry = anim->current();
  std::string err;
  // Replacing the data drops the component's hold on the old skeleton, and clearing the cache
  // below drops the other one. Idle must nevertheless play on until a new animation is set, which
  // is then looked up in the new data.
  anim->skeletonData = SkeletonData::FromJson(nlohmann::json::parse(R"({ "animations": { "Spin": {
      "bones": { "Arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 100 } ] } } } } })"), "spin", err);
  Resources::ClearCache();  // nothing else holds the old data now
  Frame(100000);
  EXPECT_EQ(anim->currentAnimationName(), "Idle");  // still the old entry, its data kept alive by it
  ASSERT_NE(anim->SetAnimation(0, "Spin", true), nullptr);
  Frame(500000);
  // Spin turns 100 degrees in one second, so half a second gives 50 on top of the arm's setup
  // angle, which the swap leaves as it was.
  EXPECT_NEAR(Angle(arm), 10 + 50, 1e-3f);
}

// A curve and a sample time, with the value expected between a key of 0 at time 0 and a key of 10
// at time 1.
struct SampleCase {
  AnimEase curve;
  float t;
  float expected;
};

// The curve of a key shapes the way from it to the next one: InQuad at the midpoint gives 0.25 *
// 10 = 2.5, and Stepped holds 0 until time 1 is reached. Times before the first or after the last
// key take the value of that key.
TEST(SkeletonKeys, CurvesShapeTheWayToTheNextKey) {
  for (SampleCase c : {SampleCase{AnimEase::Linear, 0.5f, 5}, {AnimEase::Stepped, 0.99f, 0}, {AnimEase::Stepped, 1, 10},
                       {AnimEase::InQuad, 0.5f, 2.5f}, {AnimEase::OutQuad, 0.5f, 7.5f}, {AnimEase::InOutSine, 0.5f, 5},
                       {AnimEase::Linear, -1, 0}, {AnimEase::Linear, 3, 10}}) {
    std::vector<SkeletonKey<float>> keys = {{0, 0, c.curve}, {1, 10, AnimEase::Linear}};
    // Starts at a value that no case expects, so a sample that was never written would show.
    float v = -1;
    ASSERT_TRUE(SampleTimeline(keys, c.t, v));
    EXPECT_NEAR(v, c.expected, 1e-4f) << EnumNames<AnimEase>::Get()[static_cast<int>(c.curve)].first << " at " << c.t;
  }
  // With no keys there is nothing to sample: the call returns false and must leave the caller's
  // value alone.
  float untouched = 3;
  EXPECT_FALSE(SampleTimeline(std::vector<SkeletonKey<float>>{}, 0.5f, untouched));
  EXPECT_EQ(untouched, 3);
}

// Parsing returns null and fills the error text with the path to the fault: animation, bone or
// slot, channel and key number. Only part of the text is compared, so the wording around it may
// change.
TEST(SkeletonKeys, BadDataIsRefusedWithItsPlace) {
  struct Bad { const char* json; const char* message; };
  for (Bad b : {Bad{R"({ "animations": { "A": { "bones": { "Arm": { "rotate": [ { "time": 0, "value": 1, "curve": "Wobbly" } ] } } } } })",
                    "animation 'A': bone 'Arm': rotate: key 0: unknown curve"},
                {R"({ "animations": { "A": { "bones": { "Arm": { "spin": [] } } } } })", "bone 'Arm': spin: unknown channel"},
                {R"({ "animations": { "A": { "bones": { "Arm": { "rotate": [ { "time": 1, "value": 1 }, { "time": 0, "value": 2 } ] } } } } })",
                 "key 1: keys must be in time order"},
                {R"({ "animations": { "A": { "slots": { "S": { "sprite": [ { "time": 0, "value": "../../etc/passwd" } ] } } } } })",
                 "refused sprite path"},
                {R"({ "animations": { "A": { "slots": { "S": { "color": [ { "time": 0, "value": "red" } ] } } } } })",
                 "slot 'S': color: key 0: value"},
                {R"({ "anims": {} })", "expected { \"animations\""}}) {
    std::string err;
    EXPECT_EQ(SkeletonData::FromJson(nlohmann::json::parse(b.json), "Anim/Bad", err), nullptr);
    EXPECT_NE(err.find(b.message), std::string::npos) << err;
  }
}

// Without a stated duration the latest key of any channel decides: A has a rotate key at 0.8 and a
// scale key at 1.5, so it lasts 1.5 s. B states 3 and needs no keys. Arm is listed once although
// two of its channels are keyed.
TEST(SkeletonKeys, DurationDefaultsToTheLastKey) {
  std::string err;
  auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({ "animations": {
      "A": { "bones": { "Arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.8, "value": 1 } ],
                                  "scale": [ { "time": 1.5, "value": [1, 1] } ] } } },
      "B": { "duration": 3, "bones": {} } } })"), "x", err);
  ASSERT_NE(data, nullptr) << err;
  EXPECT_FLOAT_EQ(data->FindAnimation("A")->duration, 1.5f);
  EXPECT_FLOAT_EQ(data->FindAnimation("B")->duration, 3);
  EXPECT_EQ(data->FindAnimation("C"), nullptr);
  EXPECT_EQ(data->BoneNames(), std::vector<std::string>{"Arm"});
}

}  // namespace
}  // namespace bq::test
