/*
 * Drops bodies into a Portal and follows them through the pause to the exit. Build makes the
 * level, Enter runs until the body is deactivated, and RunUntil then waits for the exit effect or
 * for the body to become active again. Entry is observed through the body's active flag, the
 * recorded sounds, the effects under the gameplay root and the velocity the portal stores. That
 * velocity is one value per portal, so it has to be read before another body enters.
 */
#include "pieces/portal.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

using bq::Vec2;
using bq::Vec3;

// A portal at the origin under a level group, its exit at (2, 1), and a body
// that falls into it from above.
class PortalTest : public bq::test::PiecesTest {
 protected:
  // Both field strings are pasted in behind an existing key, so they must be empty or start with a
  // comma. The body starts at height 0.6, clear of the trigger, whose top edge is at 0.125.
  void Build(const std::string& portalFields, const std::string& bodyName, float bodyX,
             const std::string& bodyFields = "") {
    std::string json = R"({"name":"Level","children":[
      {"name":"Portal","id":"portal","layer":9,"components":[
        {"type":"SpriteRenderer","sprite":"Textures/Pieces/portal"},
        {"type":"BoxCollider2D","isTrigger":true,"size":[0.16,0.25]},
        {"type":"Portal","portalLink":"#exit")" + portalFields + R"(}]},
      {"name":"Exit","id":"exit","position":[2,1],"components":[
        {"type":"SpriteRenderer","sprite":"Textures/Pieces/portal_exit"}]},
      {"name":")" + bodyName + R"(","layer":9,"position":[)" + std::to_string(bodyX) + R"(,0.6],"components":[
        {"type":"Rigidbody2D")" + bodyFields + R"(},{"type":"CircleCollider2D","radius":0.08}]}]})";
    level = Spawn(json.c_str(), effectsRoot);
    portal = engine.Find("Portal")->GetComponent<Portal>();
    // The lookup goes by name across the scene, so a second body of the same name must be spawned
    // after Build, as the two-saw test does.
    body = engine.Find(bodyName)->GetComponent<bq::Rigidbody2D>();
    exit = engine.Find("Exit");
  }
  /// Runs until the body has vanished into the portal.
  bool Enter() {
    // Returns false if the body is still active after two seconds, so callers assert on it before
    // they read any entry state.
    return RunUntil([&] { return !body->entity().activeSelf(); }, 2);
  }

  bq::Entity* level = nullptr;
  Portal* portal = nullptr;
  bq::Rigidbody2D* body = nullptr;
  bq::Entity* exit = nullptr;
};

TEST_F(PortalTest, AuthoringSpritesHideAndTheExitJoinsThePortalsGroup) {
  Build("", "Saw", 0);
  Frame();
  EXPECT_FALSE(engine.Find("Portal")->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_FALSE(exit->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_EQ(exit->parent(), level);
  EXPECT_NEAR(exit->position().x, 2, 1e-5);
}

// The default frame is 10 ms, so the tolerance of 0.02 on both times allows two frames.
TEST_F(PortalTest, ASawVanishesShowsAtTheExitAfterPointEightAndReturnsPointTwoLater) {
  Build("", "Saw", 0);
  ASSERT_TRUE(Enter());
  double entered = Now();
  EXPECT_EQ(Plays("snd_portal_enter"), 1);
  ASSERT_EQ(Effects("Effect_PortalTeleport").size(), 1u);
  // Taken right after entry, as the reference for the velocity the saw must have when it comes
  // back.
  Vec2 entryVelocity = portal->velocity();
  EXPECT_LT(entryVelocity.y, -1) << "it was falling";

  ASSERT_TRUE(RunUntil([&] { return Effects("Effect_PortalTeleport").size() == 2; }, 2));
  EXPECT_NEAR(Now() - entered, 0.8, 0.02);
  EXPECT_EQ(Plays("snd_portal_exit"), 1);
  // The entry effect is still alive at this point, and the newer effect is expected after it in
  // child order.
  bq::Entity* exitEffect = Effects("Effect_PortalTeleport")[1];
  EXPECT_NEAR(exitEffect->position().x, 2, 1e-4);
  EXPECT_NEAR(exitEffect->position().y, 1, 1e-4);
  // The exit effect and sound come first; the saw itself stays hidden for another 0.2 s.
  EXPECT_FALSE(body->entity().activeSelf());

  ASSERT_TRUE(RunUntil([&] { return body->entity().activeSelf(); }, 1));
  EXPECT_NEAR(Now() - entered, 1.0, 0.02);
  EXPECT_NEAR(body->entity().position().x, 2, 1e-4);
  EXPECT_NEAR(body->entity().position().y, 1, 1e-4);
  EXPECT_NEAR(body->velocity().x, entryVelocity.x, 1e-5);
  EXPECT_NEAR(body->velocity().y, entryVelocity.y, 1e-5);
  Run(0.1);
  // The bound is the height reached at constant entry velocity: at -3 it would be 0.701. Gravity
  // only makes the saw fall faster, so it must be lower still.
  EXPECT_LT(body->entity().position().y, 1 + entryVelocity.y * 0.1f + 1e-3) << "it carries on falling";
}

// The entry is shifted sideways in some cases so that a mirrored exit can be told from a plain
// one.
struct ExitCase {
  const char* name;
  const char* fields;
  float entryX;
  bool atRest;
  bool mirrored;
};

class PortalExitTest : public PortalTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PortalExitTest, ComesOutWhereAndHowTheFieldsSay) {
  const ExitCase& c = GetParam();
  Build(c.fields, "Saw", c.entryX);
  ASSERT_TRUE(Enter());
  // The hidden body still stands where it vanished. This must be read before it returns, since the
  // return moves it to the exit.
  Vec3 entry = body->entity().position();
  Vec2 entryVelocity = portal->velocity();
  ASSERT_TRUE(RunUntil([&] { return body->entity().activeSelf(); }, 2));
  // With offsets the saw continues through: half a unit left of the entry is half a unit right of the exit.
  Vec3 expected = c.mirrored ? Vec3{2 - entry.x, 1 - entry.y, 0} : Vec3{2, 1, 0};
  EXPECT_NEAR(body->entity().position().x, expected.x, 1e-4);
  EXPECT_NEAR(body->entity().position().y, expected.y, 1e-4);
  Vec2 v = body->velocity();
  // Exact zeros hold only if no gravity step has acted between the return and this check.
  if (c.atRest) {
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
  } else {
    EXPECT_NEAR(v.y, entryVelocity.y, 1e-5);
  }
}

// The default case enters at x = 0.03 and must still come out at exactly 2, so offsets are off
// unless asked for. With them on, entering at -0.05 comes out at 2.05, and at 0.05 comes out at
// 1.95.
INSTANTIATE_TEST_SUITE_P(Cases, PortalExitTest,
                         ::testing::Values(ExitCase{"Defaults", "", 0.03f, false, false},
                                           ExitCase{"RemoveVelocity", R"(,"removeVelocityOnExit":true)", 0, true, false},
                                           ExitCase{"MirroredOffset", R"(,"dontUseOffsets":false)", -0.05f, false, true},
                                           ExitCase{"MirroredAtRest",
                                                    R"(,"dontUseOffsets":false,"removeVelocityOnExit":true)", 0.05f,
                                                    true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PortalIgnoresTest : public PortalTest, public ::testing::WithParamInterface<const char*> {};

// Each body has the same shape and path as the saw in the other tests, so the name alone decides.
TEST_P(PortalIgnoresTest, OnlyAnEntityNamedExactlySawPasses) {
  Build("", GetParam(), 0);
  Run(1.5);
  EXPECT_TRUE(body->entity().activeSelf());
  EXPECT_LT(body->entity().position().y, 0.4f) << "it fell through the trigger";
  EXPECT_NEAR(body->entity().position().x, 0, 1e-3);
  EXPECT_EQ(Plays("snd_portal_enter"), 0);
  EXPECT_TRUE(Effects("Effect_PortalTeleport").empty());
}

// The last two values rule out a match that ignores case and one that accepts a prefix.
INSTANTIATE_TEST_SUITE_P(Names, PortalIgnoresTest, ::testing::Values("Box", "Zombie", "Player", "saw", "Saw (1)"));

class PortalRealPieceTest : public PortalTest, public ::testing::WithParamInterface<const char*> {};

// Repeats the check with real templates, whose names and components come from the game's data and
// not from Build.
TEST_P(PortalRealPieceTest, ALevelsBoxesZombiesAndHeroFallThroughUntouched) {
  Build("", "Marker", 5);  // a body far off; the piece under test drops in instead
  // Placed overlapping the trigger: bodies fall on through, the static hero stays.
  std::string json = std::string(R"({"template":"Prefabs/Pieces/)") + GetParam() + R"(","position":[0,0.05]})";
  bq::Entity* piece = Spawn(json.c_str(), level);
  ASSERT_NE(piece, nullptr);
  Run(1.5);
  EXPECT_TRUE(piece->activeSelf());
  EXPECT_NEAR(piece->position().x, 0, 1e-3);
  EXPECT_EQ(Plays("snd_portal_enter"), 0);
  EXPECT_TRUE(Effects("Effect_PortalTeleport").empty());
}

INSTANTIATE_TEST_SUITE_P(Templates, PortalRealPieceTest,
                         ::testing::Values("Box_Normal", "Zombie_Idle", "PlayerAndCage"));

TEST_F(PortalTest, APortalWithoutAnExitLetsNothingThrough) {
  // Repeats the portalLink key with null, which must win over the link written by Build.
  Build(R"(,"portalLink":null)", "Saw", 0);
  Run(1.5);
  EXPECT_TRUE(body->entity().activeSelf());
  EXPECT_EQ(Plays("snd_portal_enter"), 0);
}

// Without gravity the speeds stay constant. The first saw touches the trigger after about 0.4 s
// and the second after about 0.8 s, well within the one-second stay of the first, so both are
// inside together.
TEST_F(PortalTest, TwoSawsInOnePortalBothLeaveWithTheSecondOnesVelocity) {
  Build("", "Saw", 0, R"(,"gravityScale":0)");
  bq::Entity* second = Spawn(R"({"name":"Saw","layer":9,"position":[0,2.5],"components":[
    {"type":"Rigidbody2D","gravityScale":0},{"type":"CircleCollider2D","radius":0.08}]})", level);
  auto* secondBody = second->GetComponent<bq::Rigidbody2D>();
  Frame();
  body->SetVelocity({0, -1});
  secondBody->SetVelocity({0.2f, -3});
  ASSERT_TRUE(Enter());
  EXPECT_NEAR(portal->velocity().y, -1, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return !second->activeSelf(); }, 1));
  EXPECT_FALSE(body->entity().activeSelf()) << "the first is still inside";
  // The second entry has overwritten the stored velocity while the first saw still waits.
  EXPECT_NEAR(portal->velocity().y, -3, 1e-4);

  ASSERT_TRUE(RunUntil([&] { return body->entity().activeSelf(); }, 2));
  // The first saw entered at (0, -1) but leaves at (0.2, -3), because the velocity is looked up at
  // the exit and not kept for each body.
  EXPECT_NEAR(body->velocity().x, 0.2f, 1e-4);
  EXPECT_NEAR(body->velocity().y, -3, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return second->activeSelf(); }, 2));
  EXPECT_NEAR(secondBody->velocity().x, 0.2f, 1e-4);
  EXPECT_NEAR(secondBody->velocity().y, -3, 1e-4);
}

TEST_F(PortalTest, ASawDestroyedDuringThePauseIsDroppedQuietly) {
  Build("", "Saw", 0);
  ASSERT_TRUE(Enter());
  // Destroys the saw while it is hidden; the body pointer must not be used after this.
  engine.Destroy(&body->entity());
  Run(1.5);
  EXPECT_EQ(Plays("snd_portal_exit"), 0);
  // The one effect left is that of the entry, so the exit step was skipped as a whole.
  EXPECT_EQ(Effects("Effect_PortalTeleport").size(), 1u);
}

TEST_F(PortalTest, AnExitInsideAnotherPortalSendsTheSawOnAgain) {
  Build("", "Saw", 0);
  // This portal sits exactly on the first one's exit. Its own exit is local to it, so (1, 0) under
  // (2, 1) is (3, 1) in the world.
  Spawn(R"({"name":"Portal","layer":9,"position":[2,1],"children":[{"name":"Far","id":"far","position":[1,0]}],
    "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[0.16,0.25]},{"type":"Portal","portalLink":"#far"}]})",
        level);
  ASSERT_TRUE(Enter());
  ASSERT_TRUE(RunUntil([&] { return body->entity().activeSelf(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !body->entity().activeSelf(); }, 0.5)) << "the second portal takes it in";
  ASSERT_TRUE(RunUntil([&] { return body->entity().activeSelf(); }, 2));
  EXPECT_NEAR(body->entity().position().x, 3, 1e-3) << "the far exit, authored under the second portal";
  EXPECT_NEAR(body->entity().position().y, 1, 1e-3);
  EXPECT_EQ(Plays("snd_portal_enter"), 2);
}

}  // namespace
