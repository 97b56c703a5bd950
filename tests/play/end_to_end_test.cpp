// The real "Level" scene and the first level, played headless to the win.
#include "frontend/level_complete_dialog.h"
#include "pieces/box_controller.h"
#include "play/player_and_cage_controller.h"
#include "platform/render/anim/skeleton_animation.h"
#include "tests/play/play_fixture.h"

namespace {

class EndToEndTest : public bq::test::PlayTest {
 protected:
  // Points the fixture at the source assets in place of its default set, so these tests read the
  // real scene and level.
  EndToEndTest() : PlayTest(BRISQUEL_SOURCE_ASSETS) {}
};

TEST_F(EndToEndTest, TheLevelSceneLoadsCleanly) {
  bq::LogCapture log;
  StartLevel(1);
  // Only errors fail here; warnings are let through.
  for (auto& line : log.Lines()) EXPECT_NE(line.level, bq::LogLevel::Error) << line.text;
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(engine.Find("GamePlay Root"), gameplay().gameplayRoot.get());
  EXPECT_EQ(bq::Camera::main()->entity().tag, "MainCamera");
  EXPECT_TRUE(gameplay().headerUI->activeSelf());
  EXPECT_FALSE(gameplay().notEnoughStarsUI->activeSelf());
  EXPECT_FALSE(ui().levelCompleteDialog->entity().activeSelf());
  EXPECT_EQ(gameplay().backgroundInScene->name, "ForestBackground");
  auto* hero = InLevel("Characters/PlayerAndCage")->GetComponent<PlayerAndCageController>();
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->playerSkeletalAnimation->FindBone("Head"), nullptr);
  EXPECT_NE(hero->playerSkeletalAnimation->FindBone("Head")->Find("Face"), nullptr);
  EXPECT_NE(hero->playerSkeletalAnimation->FindBone("Head")->Find("Hair"), nullptr);
}

TEST_F(EndToEndTest, TappingTheBoxWinsTheFirstLevel) {
  StartLevel(1);
  // Taps are ignored during the one-second fade at the start of a level, so the test waits until
  // it is over.
  Run(1.1);
  // The first level is a single tap: the one box that breaks when touched.
  BoxController* box = nullptr;
  for (BoxController* b : level()->GetComponentsInChildren<BoxController>())
    if (b->boxType == BoxController::BoxType::CanBeDestroy) box = b;
  ASSERT_NE(box, nullptr);
  // A Ref turns false once its entity is destroyed. The raw box pointer could not be used to ask
  // that after the tap.
  bq::Ref<bq::Entity> boxEntity = &box->entity();
  TapAt({boxEntity->position().x, boxEntity->position().y});
  EXPECT_FALSE(boxEntity);
  // Leaves time for the win to be noticed, the result stored and the dialog opened.
  Run(10);
  EXPECT_FALSE(GameMaster::isGameStart);
  EXPECT_GE(bq::Preferences::GetInt("starAtLevel_1"), 1);
  // Winning level 1 moves the frontier to level 2.
  EXPECT_EQ(bq::Preferences::GetInt("unclockedLevel"), 2);
  EXPECT_TRUE(ui().levelCompleteDialog->entity().activeSelf());
  EXPECT_FLOAT_EQ(bq::Camera::main()->orthographicSize, 0.25f);
}

TEST_F(EndToEndTest, TheLevelSceneStartsOnItsOwnAndDefersToTheMenusControllers) {
  ASSERT_TRUE(engine.LoadSceneNow("Level"));  // straight in, as an author does
  // The scene creates its own controllers when none exist yet, and the level appears once a frame
  // has run.
  Frame();
  ASSERT_TRUE(GameMaster::Profile);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->name, "Level_1");
  bq::Ref<ProfileController> first = GameMaster::Profile;
  ASSERT_TRUE(engine.LoadSceneNow("Level"));  // again: the kept controllers stay
  Frame();
  // The second load must give way to the controllers that are already there. If a new profile
  // replaced the old one, the run's state would be lost with it.
  EXPECT_EQ(GameMaster::Profile.get(), first.get());
  int hubs = 0;
  // Adds one for each living entity with a GameMaster, so a duplicate left by the second load
  // would make the count 2.
  for (auto& e : engine.entities()) hubs += e->IsAlive() && e->GetComponent<GameMaster>() != nullptr;
  EXPECT_EQ(hubs, 1);
}

TEST_F(EndToEndTest, TheHeroAndCageTemplateCarriesEveryAnimationItIsDriven) {
  bq::Entity* e = Spawn(R"({"template":"Prefabs/Pieces/PlayerAndCage"})");
  auto* pc = e->GetComponent<PlayerAndCageController>();
  ASSERT_NE(pc, nullptr);
  ASSERT_TRUE(pc->playerSkeletalAnimation && pc->skeletalAnimation && pc->cage);
  EXPECT_EQ(pc->cageParticleEffects.size(), 2u);
  // Animations are looked up by name, so a renamed one would otherwise show only when the game
  // tries to play it.
  for (const char* name : {"Trapped Sad", "Trapped Frantic", "Victory Dance", "Victory Jump"})
    EXPECT_NE(pc->playerSkeletalAnimation->skeletonData->FindAnimation(name), nullptr) << name;
  EXPECT_NE(pc->skeletalAnimation->skeletonData->FindAnimation("Broken"), nullptr);
  // Covers both skeletons, the hero's and the cage's: each bone named in the data must also be
  // found through the animation component.
  for (auto* anim : {pc->playerSkeletalAnimation.get(), pc->skeletalAnimation.get()})
    for (const std::string& bone : anim->skeletonData->BoneNames())
      EXPECT_NE(anim->FindBone(bone), nullptr) << "bone " << bone;
  // A living entity with this exact tag holds back the win.
  EXPECT_NE(e->tag, "PlayerCage") << "the hero must not block his own win";
}

}  // namespace
