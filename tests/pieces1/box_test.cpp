// Boxes: taps, saws, damage, explosions, fixed blocks, switches, broken-box effects.
#include <cmath>

#include "pieces/box_controller.h"
#include "pieces/saw_controller.h"
#include "platform/engine/time.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces1/pieces1_fixture.h"
#include "tests/pieces1/recorder.h"

namespace pieces1 {
namespace {

using BoxType = BoxController::BoxType;

// Shared base of the box tests. MakeBox hands back a box that has already been set up, while tests
// that need other values in place during setup call Fixture themselves and run the first frame on
// their own.
class BoxTest : public PiecesTest {
 protected:
  /// A box of the fixture "box" with the given type, through its first frame.
  BoxController* MakeBox(BoxType type, const std::string& name = "Box") {
    bq::Entity* e = Fixture("box");
    e->name = name;
    auto* box = e->GetComponent<BoxController>();
    // Must be set before the frame below, because the first frame reads the type to choose the
    // body type and, for a fixed box, the sizes.
    box->boxType = type;
    Frame();
    return box;
  }
};

struct TapCase {
  BoxType type;
  bool breaks;
  const char* sound;   // heard on the tap, or nullptr
  const char* effect;  // effect created, or nullptr
};

// Runs one tap on each box type. The rows below show that just CanBeDestroy and CanMakeExplosion
// react, each with its own sound and effect, and that the other types stay whole and silent.
class BoxTapTest : public BoxTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BoxTapTest, TapReaction) {
  const TapCase& c = GetParam();
  BoxController* box = MakeBox(c.type);
  // The reference turns empty once the entity is destroyed. The plain box pointer must not be read
  // after the tap, since two of the types are gone by then.
  bq::Ref<bq::Entity> e = &box->entity();
  box->OnTouch();
  Frame();
  EXPECT_EQ(!e, c.breaks);
  if (c.sound) {
    // Compares the whole list, so a second or unexpected sound fails as well as a missing one.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{c.sound});
  } else {
    EXPECT_TRUE(SoundNames().empty());
  }
  if (c.effect) {
    EXPECT_EQ(Effects(c.effect).size(), 1u);
  } else {
    EXPECT_EQ(CountEffects(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, BoxTapTest,
    ::testing::Values(TapCase{BoxType::Normal, false, nullptr, nullptr},
                      TapCase{BoxType::Fixed, false, nullptr, nullptr},
                      TapCase{BoxType::CanBeDestroy, true, "snd_destroyBox", "Effect_ForestBrokenBox"},
                      TapCase{BoxType::CanMakeExplosion, true, "snd_explosion", "Effect_Explosion"},
                      TapCase{BoxType::CanMove, false, nullptr, nullptr},
                      TapCase{BoxType::SawCanDestroy, false, nullptr, nullptr},
                      TapCase{BoxType::CanDestroySaw, false, nullptr, nullptr},
                      TapCase{BoxType::CanRotate, false, nullptr, nullptr},
                      TapCase{BoxType::Switch, false, nullptr, nullptr}));

struct SawCase {
  BoxType type;
  bool boxBreaks;
  bool sawDestroyed;
  bool switched;
  const char* sound;  // the one sound heard, or nullptr
};

class BoxSawTest : public BoxTest, public ::testing::WithParamInterface<SawCase> {};

// A saw drops onto the box; the reaction depends on the box type only.
TEST_P(BoxSawTest, SawReaction) {
  const SawCase& c = GetParam();
  bq::Entity* level = Fixture("saw_over_box");
  auto* box = level->Find("Box")->GetComponent<BoxController>();
  // No frame has run since the fixture was created, so the box still goes through its setup with
  // this type.
  box->boxType = c.type;
  bq::Ref<bq::Entity> boxEntity = &box->entity();
  bq::Ref<bq::Entity> saw = level->Find("Saw");
  // One second gives the saw time to fall onto the box and the reaction time to finish.
  Run(1.0);
  EXPECT_EQ(!boxEntity, c.boxBreaks);
  EXPECT_EQ(!saw, c.sawDestroyed);
  // The controller dies with its entity, so it may be read only while the reference is still set.
  if (boxEntity) {
    EXPECT_EQ(box->hasSwitched(), c.switched);
  }
  if (c.sound) {
    EXPECT_EQ(SoundNames(), std::vector<std::string>{c.sound});
  } else {
    EXPECT_TRUE(SoundNames().empty());
  }
  if (c.sawDestroyed) {
    EXPECT_EQ(Effects("Effect_DestroySaw").size(), 1u);
  }
}

// Breaking by tap and breaking by saw are separate: CanBeDestroy and CanMakeExplosion ignore the
// saw, while SawCanDestroy ignores a tap. CanDestroySaw stays whole itself, yet plays the same
// snd_destroyBox as a breaking box.
INSTANTIATE_TEST_SUITE_P(
    EveryType, BoxSawTest,
    ::testing::Values(SawCase{BoxType::Normal, false, false, false, nullptr},
                      SawCase{BoxType::Fixed, false, false, false, nullptr},
                      SawCase{BoxType::CanBeDestroy, false, false, false, nullptr},
                      SawCase{BoxType::CanMakeExplosion, false, false, false, nullptr},
                      SawCase{BoxType::SawCanDestroy, true, false, false, "snd_destroyBox"},
                      SawCase{BoxType::CanDestroySaw, false, true, false, "snd_destroyBox"},
                      SawCase{BoxType::CanRotate, false, false, false, nullptr},
                      SawCase{BoxType::Switch, false, false, true, "snd_bigSwitch"}));

TEST_F(BoxTest, SwitchFiresOnlyForAnEntityNamedExactlySaw) {
  bq::Entity* level = Fixture("saw_over_box");
  auto* box = level->Find("Box")->GetComponent<BoxController>();
  box->boxType = BoxType::Switch;
  // Only the case of the name changes. The saw still drops onto the box as in the table test
  // above, so the switch staying off is down to the name comparison.
  level->Find("Saw")->name = "saw";
  Run(1.0);
  EXPECT_FALSE(box->hasSwitched());
  // A tap is not another way to fire a switch.
  box->OnTouch();
  EXPECT_FALSE(box->hasSwitched());
  EXPECT_TRUE(SoundNames().empty());
}

TEST_F(BoxTest, SawWithoutSawControllerIsLeftAlone) {
  BoxController* box = MakeBox(BoxType::CanDestroySaw);
  bq::Entity* saw = engine.CreateEntity("Saw");
  // Calls the collision handler directly, without any physics contact. The name matches but there
  // is no SawController to act on, so the handler must neither destroy the entity nor play the
  // sound.
  box->CollisionController(*saw);
  Frame();
  EXPECT_TRUE(saw->IsAlive());
  EXPECT_TRUE(SoundNames().empty());
}

// Follows a box from full health to its end: 100, 66, 32, then 34 more than it has left. The first
// two hits each swap the sprite, play snd_break and spawn an effect, and the third destroys the
// box with snd_destroyBox instead.
TEST_F(BoxTest, DamageRunOfADefaultBoxHitEveryTwoSeconds) {
  BoxController* box = MakeBox(BoxType::Fixed);
  bq::Ref<bq::Entity> e = &box->entity();
  box->allowDamage = true;
  box->healthAt33 = bq::Resources::Load<bq::Sprite>("Textures/Pieces/box_wood_damage1");
  box->healthAt66 = bq::Resources::Load<bq::Sprite>("Textures/Pieces/box_wood_damage2");
  auto* sprite = e->GetComponent<bq::SpriteRenderer>();

  box->OnDamage(34, 2);
  Frame();
  EXPECT_FLOAT_EQ(box->health, 66);
  // The sprite stored in healthAt33 is the first one shown, with health at 66. The healthAt66
  // sprite follows at 32, so the field names do not give the health at which each appears.
  EXPECT_EQ(sprite->sprite, box->healthAt33);
  EXPECT_EQ(SoundNames(), std::vector<std::string>{"snd_break"});
  EXPECT_EQ(Effects("Effect_ForestBrokenBox").size(), 1u);
  EXPECT_TRUE(box->damageTimeOutActive);

  // Just over the 2 s passed to OnDamage. A shorter wait would leave the cool-down active and the
  // next hit would be lost.
  Run(2.1);  // the cool-down ends, and so does the effect
  EXPECT_FALSE(box->damageTimeOutActive);
  box->OnDamage(34, 2);
  Frame();
  EXPECT_FLOAT_EQ(box->health, 32);
  EXPECT_EQ(sprite->sprite, box->healthAt66);
  EXPECT_EQ(SoundNames(), (std::vector<std::string>{"snd_break", "snd_break"}));
  // Still one and not two, because the effect of the first hit has already ended during the wait.
  EXPECT_EQ(Effects("Effect_ForestBrokenBox").size(), 1u);

  Run(2.1);
  box->OnDamage(34, 2);
  Frame();
  EXPECT_FALSE(e);
  EXPECT_EQ(SoundNames(), (std::vector<std::string>{"snd_break", "snd_break", "snd_destroyBox"}));
  EXPECT_EQ(Effects("Effect_ForestBrokenBox").size(), 1u);
}

TEST_F(BoxTest, SingleHitOfHundredShowsTheFirstSpriteOnlyAndBreaksOnTheThirdHit) {
  BoxController* box = MakeBox(BoxType::Fixed);
  bq::Ref<bq::Entity> e = &box->entity();
  box->allowDamage = true;
  box->healthAt33 = bq::Resources::Load<bq::Sprite>("Textures/Pieces/box_wood_damage1");
  box->healthAt66 = bq::Resources::Load<bq::Sprite>("Textures/Pieces/box_wood_damage2");
  auto* sprite = e->GetComponent<bq::SpriteRenderer>();

  // Takes all the health at once, but the box lives on. Damage moves through the stages one hit at
  // a time, so zero health alone does not destroy it.
  box->OnDamage(100, 1);
  Frame();
  EXPECT_FLOAT_EQ(box->health, 0);
  EXPECT_EQ(sprite->sprite, box->healthAt33);
  EXPECT_TRUE(SoundNames().empty());
  EXPECT_EQ(CountEffects(), 0);

  Run(1.1);
  box->OnDamage(100, 1);
  Frame();
  // Health was already used up before this second hit, and the box still only moves on to its
  // second sprite.
  ASSERT_TRUE(e);
  EXPECT_EQ(sprite->sprite, box->healthAt66);

  Run(1.1);
  box->OnDamage(100, 1);
  Frame();
  EXPECT_FALSE(e);
  // The list covers the whole test, so the first two hits were silent and only the final break is
  // heard.
  EXPECT_EQ(SoundNames(), std::vector<std::string>{"snd_destroyBox"});
}

TEST_F(BoxTest, HitDuringTheCoolDownIsLost) {
  BoxController* box = MakeBox(BoxType::Fixed);
  box->allowDamage = true;
  box->OnDamage(10, 2);
  Run(1.0);
  box->OnDamage(10, 2);  // lost, not queued
  Run(1.5);
  // Of the two hits so far only the first counts: 100 - 10 = 90.
  EXPECT_FLOAT_EQ(box->health, 90);
  // The lost hit must not restart the timer. The first hit's 2 s are over after 2.5 s, whereas a
  // cool-down restarted at 1 s would run until 3 s.
  EXPECT_FALSE(box->damageTimeOutActive);
  box->OnDamage(10, 2);
  Frame();
  EXPECT_FLOAT_EQ(box->health, 80);
}

TEST_F(BoxTest, DamageIsIgnoredUnlessAllowed) {
  BoxController* box = MakeBox(BoxType::Fixed);
  box->OnDamage(50, 2);
  Frame();
  EXPECT_FLOAT_EQ(box->health, 100);
  // A refused hit starts no cool-down either, so it leaves no trace on the box.
  EXPECT_FALSE(box->damageTimeOutActive);
}

TEST_F(BoxTest, ExplosionForceFallsOffWithDistance) {
  // Without gravity the velocities below come from the explosion alone.
  bq::Physics2D::SetGravity({0, 0});
  bq::Entity* level = Fixture("explosion");
  Frame();
  auto* bomb = level->Find("Bomb")->GetComponent<BoxController>();
  auto* other = level->Find("OtherBomb")->GetComponent<BoxController>();
  // The raw pointer serves to look at the entity right after the tap, when it is inactive but not
  // yet removed. The reference then shows, one frame later, that it is really gone.
  bq::Entity* bombRaw = &bomb->entity();
  bq::Ref<bq::Entity> bombEntity = bombRaw;
  bomb->OnTouch();
  EXPECT_FALSE(bombRaw->activeSelf());  // removed at the end of the frame
  Frame();  // the next physics step applies the forces
  EXPECT_FALSE(bombEntity);

  // 150 units on a body of mass 1 for one 0.02 s step: 3 units per second.
  auto velocity = [&](const char* name) { return level->Find(name)->GetComponent<bq::Rigidbody2D>()->velocity(); };
  EXPECT_NEAR(velocity("Near").x, 3.f, 1e-3f);
  EXPECT_NEAR(velocity("Near").y, 0.f, 1e-3f);
  // At the edge of the radius the force has fallen to zero. The hero and the body on another layer
  // get nothing either.
  EXPECT_NEAR(velocity("Edge").Length(), 0.f, 1e-4f);
  EXPECT_NEAR(velocity("Hero").Length(), 0.f, 1e-6f);
  EXPECT_NEAR(velocity("OffLayer").Length(), 0.f, 1e-6f);
  EXPECT_NEAR(velocity("OtherBomb").y, 3.f, 1e-3f);
  // Pushed, but not set off.
  EXPECT_TRUE(other->entity().IsAlive());
  EXPECT_TRUE(other->entity().activeSelf());
  // One sound and one effect show that there is no chain reaction, although the second bomb was
  // pushed.
  EXPECT_EQ(CountSound("snd_explosion"), 1);
  EXPECT_EQ(Effects("Effect_Explosion").size(), 1u);
  EXPECT_EQ(CountEffects("Effect_ForestBrokenBox"), 0);
}

TEST_F(BoxTest, AddExplosionForceFromADefaultExplosion) {
  bq::Physics2D::SetGravity({0, 0});
  bq::Entity* body = Spawn(R"({ "name": "Body", "position": [0.3, 0],
      "components": [ { "type": "BoxCollider2D", "size": [0.1, 0.1] }, { "type": "Rigidbody2D" } ] })");
  Frame();
  auto* rb = body->GetComponent<bq::Rigidbody2D>();
  // The force falls off with distance: at 0.3 of a radius of 0.6 half of it is left, 300 x (1 -
  // 0.3 / 0.6) = 150. At 0.6, further down, nothing is left.
  BoxController::AddExplosionForce(*rb, 300, {0, 0, 0}, 0.6f);
  Frame();
  EXPECT_NEAR(rb->velocity().x, 150 * bq::Time::fixedDeltaTime(), 1e-3f);

  body->SetPosition({0.6f, 0, 0});
  rb->SetVelocity({0, 0});
  // Lets the new position and the zeroed velocity reach the body before the second force is added.
  Frame();
  BoxController::AddExplosionForce(*rb, 300, {0, 0, 0}, 0.6f);
  Frame();
  EXPECT_NEAR(rb->velocity().Length(), 0.f, 1e-5f);
}

TEST_F(BoxTest, ExplosionSpawnsItsExtraEffects) {
  bq::Entity* e = Fixture("box");
  auto* box = e->GetComponent<BoxController>();
  box->boxType = BoxType::CanMakeExplosion;
  // The second entry has no template, so it must be skipped without stopping the explosion or the
  // first entry.
  box->createEffectsWhenDestroyed = {{bq::Resources::Load<bq::Template>("Prefabs/Effect/Effect_Star"), 2}, {nullptr, 2}};
  Frame();
  box->OnTouch();
  Frame();
  EXPECT_EQ(Effects("Effect_Explosion").size(), 1u);
  EXPECT_EQ(Effects("Effect_Star").size(), 1u);
}

TEST_F(BoxTest, FixedBoxIsDrawnLargerThanItCollides) {
  bq::Entity* e = Fixture("box");
  // Starts from scale 1 and, below, size 1, so the expected values are the factors themselves.
  e->SetLocalScale({1, 1, 1});
  auto* box = e->GetComponent<BoxController>();
  box->boxType = BoxType::Fixed;
  auto* main = e->GetComponent<bq::BoxCollider2D>();
  main->size = {1, 1};
  bq::Entity* extraEntity = Spawn(R"({ "name": "Extra", "components": [ { "type": "BoxCollider2D", "size": [2, 0.5] } ] })", e);
  auto* extra = extraEntity->GetComponent<bq::BoxCollider2D>();
  // The listed collider is shrunk by the same factor as the main one, 2 x 0.9846 = 1.9692 and 0.5
  // x 0.9846 = 0.4923, and the null entry is passed over.
  box->extraBoxColliders = {extra, nullptr};
  Frame();
  EXPECT_NEAR(e->localScale().x, 1.0154f, 1e-6f);
  EXPECT_NEAR(e->localScale().y, 1.0154f, 1e-6f);
  EXPECT_NEAR(e->localScale().z, 1.0154f, 1e-6f);
  // The collider shrinks by about as much as the entity grows: 1.0154 x 0.9846 = 0.9998. In the
  // world it keeps almost exactly its authored size while the sprite is drawn about 1.5 percent
  // larger.
  EXPECT_NEAR(main->size.x, 0.9846f, 1e-6f);
  EXPECT_NEAR(main->size.y, 0.9846f, 1e-6f);
  EXPECT_NEAR(extra->size.x, 1.9692f, 1e-5f);
  EXPECT_NEAR(extra->size.y, 0.4923f, 1e-6f);
  EXPECT_TRUE(e->GetComponent<bq::Rigidbody2D>()->isKinematic());
}

// The first four rows are authored with the opposite body type, so their expected value can only
// come from the setup: Fixed and CanBeDestroy turn kinematic, Normal and CanMakeExplosion dynamic.
// The Switch and CanMove rows come out with the type they went in with.
TEST_F(BoxTest, FirstFrameSetsUpTheBody) {
  struct Case {
    BoxType type;
    bq::RigidbodyType2D authored, expected;
  };
  for (Case c : {Case{BoxType::Fixed, bq::RigidbodyType2D::Dynamic, bq::RigidbodyType2D::Kinematic},
                 Case{BoxType::CanBeDestroy, bq::RigidbodyType2D::Dynamic, bq::RigidbodyType2D::Kinematic},
                 Case{BoxType::Normal, bq::RigidbodyType2D::Kinematic, bq::RigidbodyType2D::Dynamic},
                 Case{BoxType::CanMakeExplosion, bq::RigidbodyType2D::Kinematic, bq::RigidbodyType2D::Dynamic},
                 Case{BoxType::Switch, bq::RigidbodyType2D::Static, bq::RigidbodyType2D::Static},
                 Case{BoxType::CanMove, bq::RigidbodyType2D::Kinematic, bq::RigidbodyType2D::Kinematic}}) {
    bq::Entity* e = Fixture("box");
    auto* rb = e->GetComponent<bq::Rigidbody2D>();
    rb->bodyType = c.authored;
    e->GetComponent<BoxController>()->boxType = c.type;
    Frame();
    EXPECT_EQ(rb->bodyType, c.expected) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.8f);
    EXPECT_EQ(rb->collisionDetection, bq::CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(e->GetComponent<bq::SpriteRenderer>()->sortingLayerName, "Platforms & Blocks Behind");
    // Removes the box before the next row, so that two boxes of the same fixture never share the
    // scene.
    engine.Destroy(e);
    Frame();
  }
}

TEST_F(BoxTest, MovingAndTurningBoxes) {
  bq::Physics2D::SetGravity({0, 0});
  BoxController* mover = MakeBox(BoxType::CanMove, "Mover");
  BoxController* turner = MakeBox(BoxType::CanRotate, "Turner");
  turner->isRightRotate = true;
  // A known starting angle lets the checks below read the turned angle directly. The total of 210
  // degrees also stays under 360, where the reading would wrap round.
  turner->entity().SetLocalEulerAngles({0, 0, 0});
  const bq::Vec3 start = mover->entity().position();
  Run(1.0);
  // 7 x 0.05 = 0.35 units and 7 x 15 = 105 degrees per second.
  EXPECT_NEAR(mover->entity().position().x - start.x, 0.35f, 0.01f);
  EXPECT_NEAR(turner->entity().localEulerAngles().z, 105.f, 0.5f);
  // The same at 100 frames per second (the game's target).
  const bq::Vec3 again = mover->entity().position();
  // Frames of 10 ms instead of the default. Movement has to depend on elapsed time and not on the
  // number of frames, so one second again gives 0.35 units and 105 more degrees.
  Run(1.0, 10000);
  EXPECT_NEAR(mover->entity().position().x - again.x, 0.35f, 0.01f);
  EXPECT_NEAR(turner->entity().localEulerAngles().z, 210.f, 0.5f);

  // Reversed by every "BlockMoveBox" met, and only by that exact name.
  bq::Entity* blocker = engine.CreateEntity("BlockMoveBox");
  bq::Entity* lower = engine.CreateEntity("blockmovebox");
  // Meeting a blocker flips the sign of speedMove, so two meetings restore the original 7. The
  // lower-case name in between must leave it at -7.
  mover->CollisionController(*blocker);
  EXPECT_FLOAT_EQ(mover->speedMove, -7);
  mover->CollisionController(*lower);
  EXPECT_FLOAT_EQ(mover->speedMove, -7);
  mover->CollisionController(*blocker);
  EXPECT_FLOAT_EQ(mover->speedMove, 7);
}

// Adds entities with a Recorder component that the switch can send messages to. The calls end up
// in one static list that outlives a test, so the constructor empties it.
class SwitchTest : public BoxTest {
 protected:
  SwitchTest() {
    Recorder::Register();
    Recorder::calls.clear();
  }
  BoxController* MakeSwitch(bool once) {
    bq::Entity* a = Spawn(R"({ "name": "A", "components": [ { "type": "Recorder" } ] })");
    bq::Entity* b = Spawn(R"({ "name": "B", "components": [ { "type": "Recorder" } ] })");
    bq::Entity* mute = Spawn(R"({ "name": "Mute" })");
    BoxController* box = MakeBox(BoxType::Switch);
    box->onlySwitchOnce = once;
    // B comes before A, and A is listed twice, so the recorded calls show the list order and not
    // the creation order. Mute has no component that could answer, and the null entry has no
    // entity at all. Neither may stop the entries around it.
    box->entitiesToMessage = {{b, "RunSwitch"}, {a, "Other"}, {a, "RunSwitch"}, {mute, "RunSwitch"},
                              {nullptr, "RunSwitch"}, {b, ""}};
    return box;
  }
};

TEST_F(SwitchTest, MessagesGoInListOrderOnce) {
  BoxController* box = MakeSwitch(true);
  box->HandleSwitch();
  // With onlySwitchOnce set, the second call must send no messages and play no second sound.
  box->HandleSwitch();
  EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"B.RunSwitch", "A.Other", "A.RunSwitch"}));
  EXPECT_EQ(CountSound("snd_bigSwitch"), 1);
}

TEST_F(SwitchTest, MessagesGoEveryTimeWhenNotOnlyOnce) {
  BoxController* box = MakeSwitch(false);
  box->HandleSwitch();
  box->HandleSwitch();
  // The whole list is sent again in the same order, and the sound plays again with it.
  EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"B.RunSwitch", "A.Other", "A.RunSwitch", "B.RunSwitch",
                                                       "A.Other", "A.RunSwitch"}));
  EXPECT_EQ(CountSound("snd_bigSwitch"), 2);
}

TEST_F(SwitchTest, FiringReparentsStopsTheBodyAndCanBeSilent) {
  bq::Entity* parent = Spawn(R"({ "name": "Holder", "position": [1, 1] })");
  BoxController* box = MakeBox(BoxType::Switch);
  auto* rb = box->entity().GetComponent<bq::Rigidbody2D>();
  // Makes the body dynamic first, so that it being kinematic at the end can only come from firing
  // the switch.
  rb->SetBodyType(bq::RigidbodyType2D::Dynamic);
  box->entity().SetPosition({0.5f, 0.25f, 0});
  box->reparentWhenSwitched = parent;
  box->becomeKinematicOnSwitch = true;
  box->playSoundOnSwitch = "";
  Frame();
  // Read after the frame, because the body is dynamic and may have moved during it. The new parent
  // sits at (1, 1), so a switch that kept the local position instead of the world position would
  // jump.
  const bq::Vec3 before = box->entity().position();
  box->HandleSwitch();
  EXPECT_EQ(box->entity().parent(), parent);
  EXPECT_NEAR(box->entity().position().x, before.x, 1e-5f);
  EXPECT_NEAR(box->entity().position().y, before.y, 1e-5f);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_NEAR(rb->velocity().Length(), 0.f, 1e-6f);
  Frame();
  EXPECT_TRUE(SoundNames().empty());
}

struct WorldCase {
  int level;
  const char* effect;
};

class BrokenBoxWorldTest : public BoxTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(BrokenBoxWorldTest, EffectFollowsTheWorld) {
  // Set before the box is made and tapped, so the current level is in place whenever the box looks
  // it up.
  profile->currentLevel = GetParam().level;
  BoxController* box = MakeBox(BoxType::CanBeDestroy);
  box->OnTouch();
  Frame();
  EXPECT_EQ(CountEffects(), 1);
  EXPECT_EQ(Effects(GetParam().effect).size(), 1u);
}

// The rows test both ends of each world of 24 levels: 1 to 24 forest, 25 to 48 void, 49 to 72 ice.
// Level 73 lies past the last range and gives the forest effect again.
INSTANTIATE_TEST_SUITE_P(Levels, BrokenBoxWorldTest,
                         ::testing::Values(WorldCase{1, "Effect_ForestBrokenBox"}, WorldCase{24, "Effect_ForestBrokenBox"},
                                           WorldCase{25, "Effect_VoidBrokenBox"}, WorldCase{48, "Effect_VoidBrokenBox"},
                                           WorldCase{49, "Effect_IceBrokenBox"}, WorldCase{72, "Effect_IceBrokenBox"},
                                           WorldCase{73, "Effect_ForestBrokenBox"}));

}  // namespace
}  // namespace pieces1
