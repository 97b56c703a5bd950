// The piece templates the levels are built from: each one loads, and the
// parts other pieces rely on (names, tags, kinds, art) are in place.
#include "core/tags.h"
#include "pieces/blade_bot.h"
#include "pieces/box_controller.h"
#include "pieces/rotate_level_flipper_offset.h"
#include "pieces/saw_controller.h"
#include "pieces/star.h"
#include "pieces/star_controller.h"
#include "pieces/tutorial_arrow.h"
#include "pieces/zombie_controller.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/anim/sprite_animator.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "tests/pieces1/pieces1_fixture.h"

namespace pieces1 {
namespace {

using BoxType = BoxController::BoxType;

class TemplatesTest : public PiecesTest {};

// One row of expectations for a box template. The path is relative to Prefabs/Pieces/. The two
// sounds have defaults, so a row names them only when its box sounds different, as the ice box
// does.
struct BoxTemplate {
  const char* path;
  BoxType type;
  const char* sprite;
  const char* breakSound = "snd_break";        // a damaging hit that leaves the box standing
  const char* destroySound = "snd_destroyBox";  // the box breaking
};

class BoxTemplateTest : public PiecesTest, public ::testing::WithParamInterface<BoxTemplate> {};

TEST_P(BoxTemplateTest, LoadsWithItsKindAndArt) {
  // Has to exist before the template is loaded, so that errors logged while loading and building
  // are caught along with those of the first frame.
  bq::LogCapture log;
  bq::Entity* e = Asset(std::string("Prefabs/Pieces/") + GetParam().path);
  ASSERT_TRUE(e) << GetParam().path;
  EXPECT_EQ(e->tag, "Box");
  EXPECT_EQ(e->layer, bq::layers::Gameplay);
  auto* box = e->GetComponent<BoxController>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->boxType, GetParam().type);
  auto* sprite = e->GetComponent<bq::SpriteRenderer>();
  ASSERT_TRUE(sprite && sprite->sprite);
  EXPECT_EQ(sprite->sprite->name, GetParam().sprite);
  EXPECT_TRUE(e->GetComponent<bq::BoxCollider2D>());
  EXPECT_TRUE(e->GetComponent<bq::Rigidbody2D>());
  EXPECT_EQ(box->soundBreakFilepath, GetParam().breakSound);
  EXPECT_EQ(box->destroyFilepath, GetParam().destroySound);
  // Damage art is optional, and a box without it skips these checks. Where it exists, its names
  // follow from the intact sprite: "box_wood" needs "box_wood_damage1" and "box_wood_damage2".
  if (box->healthAt33) {
    EXPECT_EQ(box->healthAt33->name, std::string(GetParam().sprite) + "_damage1");
    EXPECT_EQ(box->healthAt66->name, std::string(GetParam().sprite) + "_damage2");
  }
  // Lets the components go through their first frame, so that errors raised there are in the log
  // before it is checked.
  Frame();
  EXPECT_FALSE(log.Contains(bq::LogLevel::Error, ""));
}

// Kind and art are independent of each other: "box_stone" serves both a Fixed and a CanBeDestroy
// box, and CanBeDestroy comes in wood, stone and ice. A new box template needs a row here to be
// covered.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxTemplateTest,
    ::testing::Values(BoxTemplate{"Box_Normal", BoxType::Normal, "box_normal"},
                      BoxTemplate{"Box_Fixed", BoxType::Fixed, "box_metal"},
                      BoxTemplate{"Box_FixedStone", BoxType::Fixed, "box_stone"},
                      BoxTemplate{"Box_Wood", BoxType::CanBeDestroy, "box_wood"},
                      BoxTemplate{"Box_Stone", BoxType::CanBeDestroy, "box_stone"},
                      BoxTemplate{"Box_Ice", BoxType::CanBeDestroy, "box_ice", "snd_breakGlass", "snd_destroyGlass"},
                      BoxTemplate{"Box_Explosive", BoxType::CanMakeExplosion, "box_tnt"},
                      BoxTemplate{"Box_Moving", BoxType::CanMove, "box_moving"},
                      BoxTemplate{"Box_MovingVertical", BoxType::CanMove, "box_moving_vertical"},
                      BoxTemplate{"Box_Cardboard", BoxType::SawCanDestroy, "box_cardboard"},
                      BoxTemplate{"Box_SawBreaker", BoxType::CanDestroySaw, "box_saw_breaker"},
                      BoxTemplate{"Box_Rotating", BoxType::CanRotate, "box_rotating"},
                      BoxTemplate{"Box_Switch", BoxType::Switch, "box_switch"}));

TEST_F(TemplatesTest, WoodenBoxShowsItsDamageArtInOrder) {
  bq::Entity* e = Asset("Prefabs/Pieces/Box_Wood");
  auto* box = e->GetComponent<BoxController>();
  box->allowDamage = true;
  Frame();
  // Each hit is just over a third of the 100 health that a wooden box starts with, so the first
  // shows the first damage sprite, the second shows the next, and the box is still standing after
  // both.
  box->OnDamage(34, 0.1f);
  Frame();
  EXPECT_EQ(e->GetComponent<bq::SpriteRenderer>()->sprite->name, "box_wood_damage1");
  // The pause is longer than the 0.1 passed with the first hit, which keeps the two hits apart.
  Run(0.2);
  box->OnDamage(34, 0.1f);
  Frame();
  EXPECT_EQ(e->GetComponent<bq::SpriteRenderer>()->sprite->name, "box_wood_damage2");
}

TEST_F(TemplatesTest, IceBoxCracksAndBreaksLikeGlass) {
  // Held by a reference that empties itself, because the box is destroyed before the end of the
  // test and a plain pointer could not show that.
  bq::Ref<bq::Entity> e = Asset("Prefabs/Pieces/Box_Ice");
  auto* box = e->GetComponent<BoxController>();
  box->allowDamage = true;
  Frame();
  box->OnDamage(34, 0.1f);
  Frame();
  EXPECT_EQ(SoundNames(), std::vector<std::string>{"snd_breakGlass"});
  // A touch finishes the box after a single damaging hit. The play log keeps growing, so the last
  // comparison lists the crack first and the break after it.
  box->OnTouch();
  Frame();
  EXPECT_FALSE(e);
  EXPECT_EQ(SoundNames(), (std::vector<std::string>{"snd_breakGlass", "snd_destroyGlass"}));
}

TEST_F(TemplatesTest, SawsAreNamedSawAndKillZombies) {
  // Both variants must come out under the same name, although their template files are called
  // differently.
  for (const char* path : {"Prefabs/Pieces/Saw", "Prefabs/Pieces/Saw_BladeBot"}) {
    bq::Entity* e = Asset(path);
    ASSERT_TRUE(e) << path;
    EXPECT_EQ(e->name, "Saw");
    // Asks whether the tag has this word instead of comparing the whole string, so the check does
    // not pin down the rest of the tag.
    EXPECT_TRUE(TagHas(e->tag, "killzombie"));
    EXPECT_TRUE(e->GetComponent<SawController>());
    EXPECT_TRUE(e->GetComponent<bq::Rigidbody2D>());
  }
  // The frame comes before the sprite check because the saw's own sprite is expected to be hidden
  // only once the blade bot has started.
  Frame();
  bq::Entity* bot = engine.Find("BladeBot");
  ASSERT_TRUE(bot);
  EXPECT_TRUE(bot->GetComponent<BladeBot>());
  EXPECT_FALSE(bot->parent()->GetComponent<bq::SpriteRenderer>()->enabled());
}

TEST_F(TemplatesTest, StarIsTaggedAndAnimated) {
  bq::Entity* e = Asset("Prefabs/Pieces/Star");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->tag, "Star");
  EXPECT_TRUE(e->GetComponent<StarController>());
  // The tag and StarController sit on the root, while the animated Star sits on the root or below
  // it, hence the search through the children.
  auto* star = e->GetComponentInChildren<Star>();
  ASSERT_TRUE(star);
  ASSERT_TRUE(star->anim);
  EXPECT_TRUE(star->destroyEffect);
  Frame();
  // The playback speed is checked as a range, 1 to 1.2, and not as one value, so the test holds
  // wherever in that range a star lands.
  EXPECT_GE(star->anim->timeScale, 1.f);
  EXPECT_LE(star->anim->timeScale, 1.2f);
  EXPECT_FALSE(e->GetComponent<bq::SpriteRenderer>()->enabled());
  // Kept as a value taken before the run, so that it can be compared with the angle 0.4 s later; a
  // change shows that the animation really drives the art.
  const bq::Vec3 before = e->Find("StarAnim/StarArt")->localEulerAngles();
  Run(0.4);
  EXPECT_NE(e->Find("StarAnim/StarArt")->localEulerAngles().z, before.z);
}

TEST_F(TemplatesTest, ZombiesWalkOrStand) {
  bq::Entity* walker = Asset("Prefabs/Pieces/Zombie_Walk");
  bq::Entity* idler = Asset("Prefabs/Pieces/Zombie_Idle");
  ASSERT_TRUE(walker && idler);
  EXPECT_EQ(walker->tag, "Zombie");
  EXPECT_EQ(idler->tag, "Zombie");
  EXPECT_TRUE(walker->GetComponent<ZombieController>()->isWalk);
  EXPECT_FALSE(idler->GetComponent<ZombieController>()->isWalk);
  // Set before the first frame runs, so that the zombie already has this name when its animation
  // starts.
  walker->GetComponent<ZombieController>()->zombieName = "Violet";
  Run(0.5);
  EXPECT_EQ(walker->GetComponent<bq::SpriteAnimator>()->currentStateName(), "Walk");
  EXPECT_EQ(idler->GetComponent<bq::SpriteAnimator>()->currentStateName(), "Idle");
  auto* sprite = walker->Find("Sprite")->GetComponent<bq::SpriteRenderer>();
  ASSERT_TRUE(sprite->sprite);
  // Compares the sprite itself with the one loaded from Violet's folder. A check of the frame's
  // name alone would not show which zombie's folder the art came from.
  EXPECT_EQ(sprite->sprite, bq::Resources::Load<bq::Sprite>("Textures/Zombies/Violet/Walk/" + sprite->sprite->name));
}

TEST_F(TemplatesTest, RotatingGroupAndTutorialArrow) {
  bq::Entity* group = Asset("Prefabs/Pieces/RotatingGroup");
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->GetComponent<RotateLevelFlipperOffset>());
  EXPECT_TRUE(group->Find("Pieces"));
  bq::Entity* arrow = Asset("Prefabs/Pieces/TutorialArrow");
  ASSERT_TRUE(arrow);
  auto* tutorial = arrow->GetComponent<TutorialArrow>();
  ASSERT_TRUE(tutorial && tutorial->text);
  // The text must be wired to the arrow's own Caption child, not just to some label.
  EXPECT_EQ(&tutorial->text->entity(), arrow->Find("Caption"));
  // The arrow removes itself during the run below, so its end is observed through a reference.
  bq::Ref<bq::Entity> arrowRef = arrow;
  Frame();
  EXPECT_EQ(tutorial->text->text, "Tap this box!!!");
  Run(1.0);
  EXPECT_FALSE(arrowRef);  // nothing listed: over at once
}

TEST_F(TemplatesTest, BlockersCarryTheNamesPiecesLookFor) {
  for (const char* name : {"BlockMoveBox", "BlockMoveStar", "BlockZombieMove"}) {
    bq::Entity* e = Asset(std::string("Prefabs/Pieces/") + name);
    ASSERT_TRUE(e) << name;
    // The names are compared exactly because other pieces recognise blockers by them; renaming a
    // template would break that link without any load error.
    EXPECT_EQ(e->name, name);
    EXPECT_TRUE(e->GetComponent<bq::BoxCollider2D>()->isTrigger);
  }
}

}  // namespace
}  // namespace pieces1
