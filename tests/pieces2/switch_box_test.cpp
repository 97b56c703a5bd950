/*
 * Follows a switch from its trigger to the moving platform, by spawning small levels from JSON and
 * stepping frames. In the full chain a saw sets off the box, BoxController messages the entities
 * in its list, and the bot's lever animation and the platform's move follow. The other tests send
 * RunSwitch directly, to pin the order of the platform's start messages and a bot without a
 * skeleton.
 */
#include "pieces/platform_mover.h"
#include "pieces/switch_bot.h"
#include "platform/render/anim/skeleton_animation.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

class SwitchBoxTest : public bq::test::PiecesTest {};

TEST_F(SwitchBoxTest, ASawFiresTheSwitchTheBotThrowsItsLeverAndThePlatformMoves) {
  Spawn(R"({"name":"Level","children":[
    {"template":"Prefabs/Pieces/SwitchBox_SwitchBot","id":"sw","position":[0,-0.3],
     "components":[{"type":"BoxController","entitiesToMessage":[{"go":"#sw/Holder/SwitchBot"},{"go":"#plat"}]}]},
    {"template":"Prefabs/Pieces/Platform","id":"plat","position":[1,0]},
    {"template":"Prefabs/Pieces/Saw","position":[0,0.2]}]})");
  bq::Entity* box = engine.Find("SwitchBox");
  auto* anim = engine.Find("SwitchBot")->GetComponent<bq::SkeletonAnimation>();
  // The bot hides the box sprite when it starts, so one frame has to pass before the check.
  Frame();
  EXPECT_FALSE(box->GetComponent<bq::SpriteRenderer>()->enabled()) << "the bot hides the box sprite";
  EXPECT_EQ(anim->currentAnimationName(), "Idle");
  ASSERT_TRUE(RunUntil([&] { return Plays("snd_bigSwitch") > 0; }, 2));
  EXPECT_EQ(anim->currentAnimationName(), "Idle Switch Down");
  EXPECT_TRUE(anim->current()->loop);
  Run(1.2);
  // The platform starts at y = 0 and its template rises by 0.4, so 1.2 seconds are enough for the
  // whole move.
  EXPECT_NEAR(engine.Find("Platform")->position().y, 0.4f, 1e-3);
  EXPECT_EQ(Plays("snd_movingPlatform"), 1);
  EXPECT_EQ(anim->currentAnimationName(), "Idle Switch Down") << "and stays so";
}

TEST_F(SwitchBoxTest, StartMessagesGoOutWhenTheMoveStarts) {
  Spawn(R"({"name":"Level","children":[
    {"template":"Prefabs/Pieces/SwitchBox_SwitchBot","position":[0,-2]},
    {"template":"Prefabs/Pieces/Platform","position":[1,0],
     "components":[{"type":"PlatformMover","entitiesToMessageAtStart":[{"go":"#bot"}]}]},
    {"name":"Bot","id":"bot","components":[{"type":"SwitchBot"},{"type":"SkeletonAnimation",
       "skeletonData":"Prefabs/Pieces/Anim/SwitchBot","initialAnimation":"Idle"}],
     "children":[{"name":"Body","components":[{"type":"SpriteRenderer","sprite":"Textures/Pieces/switch_bot_idle"}]}]}]})");
  auto* anim = engine.Find("Bot")->GetComponent<bq::SkeletonAnimation>();
  Frame();
  engine.Find("Platform")->SendMessage("RunSwitch");
  // RunSwitch only arms the move. The start messages leave with the first moving frame, so the bot
  // still idles here.
  EXPECT_EQ(anim->currentAnimationName(), "Idle") << "the platform waits a frame";
  Frame();
  EXPECT_EQ(anim->currentAnimationName(), "Idle Switch Down");
}

TEST_F(SwitchBoxTest, ABotWithoutAnAnimationIgnoresTheSwitch) {
  Spawn(R"({"name":"Box","components":[{"type":"SpriteRenderer","sprite":"Textures/Pieces/box_switch"}],
    "children":[{"name":"Holder","children":[{"name":"Bot","components":[{"type":"SwitchBot","disableParentSpriteRenderer":false}]}]}]})");
  Frame();
  // The bot has no SkeletonAnimation, so the message must pass without touching one. With
  // disableParentSpriteRenderer off, the box keeps its sprite.
  engine.Find("Bot")->SendMessage("RunSwitch");
  EXPECT_TRUE(engine.Find("Box")->GetComponent<bq::SpriteRenderer>()->enabled());
}

}  // namespace
