// The tutorial arrow: pop-up, wobble, its end, its preferences key.
#include "pieces/box_controller.h"
#include "pieces/tutorial_arrow.h"
#include "platform/engine/preferences.h"
#include "platform/ui/ui_label.h"
#include "tests/pieces1/pieces1_fixture.h"

namespace pieces1 {
namespace {

class TutorialArrowTest : public PiecesTest {
 protected:
  // Call this first in a test: it fills the members below. Options on the returned arrow are set
  // before the next Frame() or Run(), so that they hold when the arrow starts.
  TutorialArrow* MakeArrow() {
    level = Fixture("tutorial");
    a = level->Find("BoxA");
    b = level->Find("BoxB");
    arrowEntity = level->Find("TutorialArrow");
    return arrowEntity->GetComponent<TutorialArrow>();
  }
  bq::Entity* level = nullptr;
  bq::Entity* a = nullptr;
  bq::Entity* b = nullptr;
  // A Ref, unlike the plain pointers above, because the arrow destroys itself and the tests have
  // to see that it is gone.
  bq::Ref<bq::Entity> arrowEntity;
};

TEST_F(TutorialArrowTest, PopsUpHalfASecondAfterTheStart) {
  TutorialArrow* arrow = MakeArrow();
  Frame();
  EXPECT_EQ(level->Find("TutorialArrow/Caption")->GetComponent<bq::UILabel>()->text, "Tap this box!!!");
  EXPECT_EQ(arrowEntity->localScale(), (bq::Vec3{0, 0, 0}));
  // The two runs bracket the half second: no sound after about 0.45 seconds, one sound by about
  // 0.55.
  Run(0.45);
  EXPECT_EQ(CountSound("snd_pop"), 0);
  Run(0.1);
  EXPECT_EQ(CountSound("snd_pop"), 1);
  Run(1.0);
  EXPECT_NEAR(arrowEntity->localScale().x, 1.f, 1e-4f);
  EXPECT_NEAR(arrowEntity->localScale().y, 1.f, 1e-4f);
  EXPECT_NEAR(arrowEntity->localScale().z, 1.f, 1e-4f);
  // It rocks between -1 and +1 degrees, following the game clock.
  float lo = 10, hi = -10;
  // The start values 10 and -10 lie outside the swing, so the first sample replaces both. 300
  // frames give the arrow time to reach both ends.
  for (int i = 0; i < 300; ++i) {
    Frame();
    lo = std::min(lo, arrow->rot());
    hi = std::max(hi, arrow->rot());
  }
  // The near checks demand that the swing reaches both ends, and the two bounds after them that it
  // does not pass them.
  EXPECT_NEAR(lo, -1.f, 0.05f);
  EXPECT_NEAR(hi, 1.f, 0.05f);
  EXPECT_GE(lo, -1.f);
  EXPECT_LE(hi, 1.f);
}

TEST_F(TutorialArrowTest, EndsWhenAllListedEntitiesAreGoneAndStoresItsKey) {
  MakeArrow();
  Run(2.0);
  engine.Destroy(a);
  // One of the two boxes is gone, which is not enough in the default mode: a full second later the
  // arrow still stands and no key is stored.
  Run(1.0);
  ASSERT_TRUE(arrowEntity);
  EXPECT_FALSE(bq::Preferences::HasKey("TutorialArrowShownForLevel_1"));
  b->GetComponent<BoxController>()->OnTouch();  // the player taps the second box
  Frame();
  // The key is stored by the frame after the tap, while the arrow is still shrinking. It is small
  // but alive after 0.2 seconds and gone after 0.3.
  EXPECT_EQ(bq::Preferences::GetInt("TutorialArrowShownForLevel_1"), 1);
  Run(0.2);
  ASSERT_TRUE(arrowEntity);
  EXPECT_LT(arrowEntity->localScale().x, 0.3f);
  Run(0.1);
  EXPECT_FALSE(arrowEntity);
}

TEST_F(TutorialArrowTest, AnyModeEndsWithTheFirstOneGone) {
  TutorialArrow* arrow = MakeArrow();
  arrow->triggerIfAnyEntityWasDestroyed = true;
  Run(2.0);
  engine.Destroy(a);
  Run(0.3);
  EXPECT_FALSE(arrowEntity);
}

TEST_F(TutorialArrowTest, ConditionHoldingDuringThePopUpShrinksAtOnce) {
  TutorialArrow* arrow = MakeArrow();
  arrow->triggerIfAnyEntityWasDestroyed = true;
  // With the any mode on, this makes the end condition true before the arrow has popped up, so it
  // must leave without its sound.
  arrow->endWhenThisEntityHasBeenDestroyed.push_back(nullptr);  // an empty slot counts as gone
  Frame();
  EXPECT_TRUE(arrow->endOnceFlag());
  Run(0.3);
  EXPECT_FALSE(arrowEntity);
  EXPECT_EQ(CountSound("snd_pop"), 0);
}

TEST_F(TutorialArrowTest, KeyIsWrittenOnlyForItsOwnLevel) {
  // The player is on level 3 and the arrow belongs to level 2. The arrow still ends as usual, but
  // neither level gets a key.
  profile->currentLevel = 3;
  TutorialArrow* arrow = MakeArrow();
  arrow->tutorialForLevel = 2;
  Run(1.0);
  engine.Destroy(a);
  engine.Destroy(b);
  Run(0.5);
  EXPECT_FALSE(arrowEntity);
  EXPECT_FALSE(bq::Preferences::HasKey("TutorialArrowShownForLevel_2"));
  EXPECT_FALSE(bq::Preferences::HasKey("TutorialArrowShownForLevel_3"));
}

TEST_F(TutorialArrowTest, NoArrowOnAReplay) {
  // Stored before the arrow is made, as if level 1 had been played already. The later run goes
  // well past the half second at which the sound would come.
  bq::Preferences::SetInt("TutorialArrowShownForLevel_1", 1);
  MakeArrow();
  Frame();
  EXPECT_FALSE(arrowEntity);
  Run(1.0);
  EXPECT_EQ(CountSound("snd_pop"), 0);
}

TEST(TutorialArrowLists, AllAndAny) {
  bq::Engine engine;
  bq::Entity* alive = engine.CreateEntity("Alive");
  bq::Entity* gone = engine.CreateEntity("Gone");
  // No frame follows, so a destroyed entity must count as gone at once.
  engine.Destroy(gone);
  using V = std::vector<bq::Ref<bq::Entity>>;
  // The empty list is the edge case: "all" holds for it and "any" does not. A null entry counts as
  // destroyed in both functions.
  EXPECT_TRUE(TutorialArrow::AreAllObjectsDestroyed(V{}));
  EXPECT_FALSE(TutorialArrow::AreAnyObjectsDestroyed(V{}));
  EXPECT_TRUE(TutorialArrow::AreAllObjectsDestroyed(V{nullptr, gone}));
  EXPECT_FALSE(TutorialArrow::AreAllObjectsDestroyed(V{gone, alive}));
  EXPECT_TRUE(TutorialArrow::AreAnyObjectsDestroyed(V{alive, nullptr}));
  EXPECT_TRUE(TutorialArrow::AreAnyObjectsDestroyed(V{alive, gone}));
  EXPECT_FALSE(TutorialArrow::AreAnyObjectsDestroyed(V{alive}));
}

}  // namespace
}  // namespace pieces1
