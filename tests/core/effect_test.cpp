/*
 * Plays effects and camera shakes in a small level scene built from JSON and checks where they
 * appear and when they end. MakeScene spawns the scene with or without an effect pool. The tests
 * then call the static functions of EffectController, move time on with Run, and look at the
 * entities and the controller's static members.
 */
#include "core/effect_controller.h"
#include "platform/pool/pool_manager.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/camera.h"
#include "tests/support/game_fixture.h"

namespace {

// This is a printf format: %s takes further EffectController properties, and a literal percent
// sign would have to be doubled. The "#" names refer to the ids above them. The UI camera's
// cullingMask 32 is 1 << 5, so it draws layer 5, the layer of the UI Root.
constexpr const char* kLevelScene = R"({"name":"Level","children":[
  {"name":"Main Camera","id":"cam","tag":"MainCamera","components":[{"type":"Camera","orthographicSize":1.1}]},
  {"name":"UI Camera","id":"uicam","layer":5,"components":[{"type":"Camera","orthographicSize":540,"cullingMask":32}]},
  {"name":"GamePlay Root","id":"root","layer":9},
  {"name":"UI Root","id":"ui","layer":5},
  {"name":"Effects","components":[{"type":"EffectController","gameplayRoot":"#root","uiRoot":"#ui",
    "GameplayCamera":"#cam","UICamera":"#uicam","shakeAmount":0.05%s}]}]})";

class EffectTest : public bq::test::GameTest {
 protected:
  // The pool text follows the shakeAmount value directly, so each piece starts with its own comma,
  // as in ,"Effect_Star":"Prefabs/Effect/Effect_Star".
  void MakeScene(bool withPool) {
    std::string pool;
    if (withPool) {
      pool = R"(,"effectsPoolTemplate":"Prefabs/EffectPool")";
      for (const char* n : {"Effect_Explosion", "Effect_ForestBrokenBox", "Effect_Star"})
        pool += std::string(",\"") + n + "\":\"Prefabs/Effect/" + n + "\"";
    }
    char json[4096];
    // snprintf cuts off whatever does not fit, which would leave broken JSON, so the buffer has to
    // grow along with the scene.
    std::snprintf(json, sizeof json, kLevelScene, pool.c_str());
    scene = Spawn(json);
    Frame();
  }
  bq::Entity* scene = nullptr;
};

TEST_F(EffectTest, PooledExplosionReturnsWhenItsParticlesDie) {
  MakeScene(true);
  ASSERT_TRUE(EffectController::effectsPool);
  EffectController::CreateEffect("Effect_Explosion", {0.5f, 0.2f, 0}, false, 0.6f);
  bq::Entity* fx = EffectController::SetupEffectT.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->layer, 9);
  EXPECT_EQ(fx->parent(), engine.Find("GamePlay Root"));
  EXPECT_NEAR(fx->position().x, 0.5f, 1e-5);
  Run(1.0);
  EXPECT_TRUE(EffectController::effectsPool->IsSpawned(fx)) << "the lifetime argument does not apply";
  // 3.5 seconds in total, past the check at 3 seconds; at 1.0 the effect was still out although
  // 0.6 had been asked for.
  Run(2.5);  // the first 3-second check finds it dead
  EXPECT_FALSE(EffectController::effectsPool->IsSpawned(fx));
}

TEST_F(EffectTest, WithoutAPoolALoadedEffectIsDestroyedAfterItsTime) {
  MakeScene(false);
  EffectController::CreateEffect("Effect_Explosion", {0, 0, 0}, false, 0.6f);
  bq::Entity* root = engine.Find("GamePlay Root");
  ASSERT_EQ(root->childCount(), 1);
  // A Ref turns false once its entity is destroyed, so it can be tested below where a raw pointer
  // would dangle.
  bq::Ref<bq::Entity> fx = root->GetChild(0);
  EXPECT_EQ(fx->GetComponent<bq::ParticleSystem>()->sortingOrder, 1000);
  Run(0.55);
  EXPECT_TRUE(fx);
  Run(0.1);
  EXPECT_FALSE(fx);
}

TEST_F(EffectTest, ZombieDeadIsLoadedOnTheGameplayLayerForItsTime) {
  MakeScene(true);
  // MakeScene gives this effect no pool entry, so it is loaded and its lifetime counts even though
  // a pool exists.
  EffectController::CreateEffect("Effect_ZombieDead", {0, 0, 0}, false, 2.f);
  bq::Ref<bq::Entity> fx = engine.Find("Effect_ZombieDead");
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->layer, 9);
  Run(1.95);
  EXPECT_TRUE(fx);
  Run(0.1);
  EXPECT_FALSE(fx);
}

TEST_F(EffectTest, UiEffectsGoOnTheUiRoot) {
  MakeScene(true);
  EffectController::CreateEffect("Effect_Star", {10, 20, 0}, true, 2.f);
  ASSERT_TRUE(EffectController::SetupEffectT);
  EXPECT_EQ(EffectController::SetupEffectT->layer, 5);
  EXPECT_EQ(EffectController::SetupEffectT->parent(), engine.Find("UI Root"));
}

TEST_F(EffectTest, AShakeOfMinusOneLastsADefaultTimeAndPutsTheCameraBack) {
  MakeScene(false);
  bq::Entity* uiCam = engine.Find("UI Camera");
  const bq::Vec3 home{0.3f, -0.2f, -10};
  uiCam->SetLocalPosition(home);
  EffectController::ShakeCamera(-1, true);
  EXPECT_FLOAT_EQ(EffectController::instance->shakeCamera, 0.35f);
  // 0.2 of the 0.35 seconds are gone, so the camera is still off its place, by no more than the
  // scene's shakeAmount of 0.05. The next 0.2 end the shake.
  Run(0.2);
  EXPECT_GT(EffectController::instance->shakeCamera, 0.f);
  bq::Vec3 off = uiCam->localPosition() - home;
  EXPECT_GT(off.Length(), 0.f);
  EXPECT_LE(off.Length(), 0.05f + 1e-5f);
  Run(0.2);
  EXPECT_EQ(EffectController::instance->shakeCamera, 0.f);
  // Compared exactly: the camera has to return to its starting position without leftover rounding
  // from the offsets.
  EXPECT_EQ(uiCam->localPosition(), home);
  EXPECT_EQ(engine.Find("Main Camera")->localPosition(), bq::Vec3(0, 0, 0));
}

TEST_F(EffectTest, ACameraPlacedDuringAShakeStaysWhereItWasPlaced) {
  MakeScene(false);
  bq::Entity* cam = engine.Find("Main Camera");
  EffectController::ShakeCamera(-1, false);
  Run(0.1);
  const bq::Vec3 placed{0.5f, 0.4f, 0};  // a level start or a zoom moves it
  cam->SetLocalPosition(placed);
  Run(0.1);
  EXPECT_LE((cam->localPosition() - placed).Length(), 0.05f + 1e-5f) << "the shake goes on around the new place";
  // 0.5 seconds in all, so the shake is over and must leave the camera at the new place, not where
  // it stood when the shake began.
  Run(0.3);
  EXPECT_EQ(cam->localPosition(), placed);
}

}  // namespace
