#include "core/audio_pool_item.h"
#include "core/game_random.h"
#include "core/sound_controller.h"
#include "platform/audio/audio.h"
#include "platform/pool/pool_manager.h"
#include "tests/support/game_fixture.h"

namespace {

class SoundTest : public bq::test::GameTest {
 protected:
  SoundTest() {
    sound = Spawn(R"({"template":"Prefabs/SoundController"})")->GetComponent<SoundController>();
    Frame();
    audio->ClearRecording();
  }
  const bq::PlayRecord* Last(const std::string& clip) const {
    const bq::PlayRecord* found = nullptr;
    for (auto& r : audio->Recording())
      if (r.clip == clip) found = &r;
    return found;
  }
  SoundController* sound;
};

TEST_F(SoundTest, PooledSoundsPlayAtTheirAuthoredVolume) {
  sound->PlaySound("snd_star_2", 0.9f);
  Frame();
  const bq::PlayRecord* r = Last("snd_star_2");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->volume, 0.8f);
  EXPECT_FALSE(r->oneShot);
}

TEST_F(SoundTest, OtherNamesLoadOnDemandWithAWarning) {
  bq::LogCapture log;
  sound->PlaySound("snd_clickButton", -1);
  Frame();
  EXPECT_TRUE(log.Contains(bq::LogLevel::Warning, "SOUNDCONTROLLER: Audio not found in pool, loading dynamically: snd_clickButton"));
  const bq::PlayRecord* r = Last("snd_clickButton");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->volume, 0.7f);
  EXPECT_TRUE(r->oneShot);
}

TEST_F(SoundTest, ASecondMusicRequestAbandonsTheFirst) {
  sound->PlayBackgroundMusic("Upbeat Casual Loop", 0.4f, true);
  Run(0.5);
  ASSERT_TRUE(sound->musicSource->isPlaying());
  sound->PlayBackgroundMusic("Tutorial Music MSTR Full Track", 0.4f, true);
  Frame();
  Frame();
  float midFade = sound->musicSource->volume;
  EXPECT_LT(midFade, 0.4f);
  sound->PlayBackgroundMusic("Upbeat ukelele - 2.25", 0.4f, true);
  Frame();
  EXPECT_LE(sound->musicSource->volume, midFade);  // the fade goes on from where it was
  Run(1.0);
  int starts = 0;
  for (auto& r : audio->Recording()) starts += r.clip == "Tutorial Music MSTR Full Track";
  EXPECT_EQ(starts, 0);
  ASSERT_NE(Last("Upbeat ukelele - 2.25"), nullptr);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  EXPECT_FLOAT_EQ(sound->musicSource->volume, 0.4f);
}

TEST_F(SoundTest, SoundOffMutesMusicAndOnDemandSoundsButNotPooledOnes) {
  sound->PlayBackgroundMusic("Upbeat Casual Loop", 0.4f, true);
  Run(0.2);
  sound->TurnOffSound();
  EXPECT_EQ(bq::Preferences::GetInt("isSoundOn", 1), 0);
  float before = sound->musicSource->time();
  Run(0.5);
  EXPECT_TRUE(sound->musicSource->mute);
  EXPECT_TRUE(sound->oneShotSource->mute);
  EXPECT_GT(sound->musicSource->time(), before);  // muted, not paused
  sound->PlaySound("snd_break", -1);
  Frame();
  ASSERT_NE(Last("snd_break"), nullptr);
  EXPECT_FALSE(Last("snd_break")->muted);
  sound->ToggleSound();
  Frame();
  EXPECT_FALSE(sound->musicSource->mute);
}

TEST_F(SoundTest, PitchVariationStaysWithinItsRange) {
  for (int i = 0; i < 50; ++i) {
    bq::Entity* e = Spawn(R"({"name":"s","components":[{"type":"AudioSource","playOnAwake":false},
                               {"type":"AudioPoolItem","randomization":"Pitch","pitchVariance":0.1}]})");
    float pitch = e->GetComponent<bq::AudioSource>()->pitch;
    EXPECT_GE(pitch, 0.9f - 1e-6f);
    EXPECT_LE(pitch, 1.1f + 1e-6f);
    engine.Destroy(e);
  }
}

TEST_F(SoundTest, AnItemWithoutAClipReturnsAfterTwoSeconds) {
  auto* pool = Spawn(R"({"name":"Pool","components":[{"type":"PoolManager","poolName":"T"}]})")->GetComponent<bq::PoolManager>();
  auto tmpl = bq::Template::FromJson(nlohmann::json::parse(
      R"({"name":"Silent","components":[{"type":"AudioSource"},{"type":"AudioPoolItem"}]})"), "silent.json");
  pool->AddPool("Silent", tmpl, 1);
  bq::Entity* e = pool->Spawn("Silent");
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->GetComponent<AudioPoolItem>()->timeOut, 2.f);
  Run(1.9);
  EXPECT_TRUE(pool->IsSpawned(e));
  Run(0.2);
  EXPECT_FALSE(pool->IsSpawned(e));
  EXPECT_EQ(pool->Spawn("Silent"), e);  // the same entity again
  Run(2.1);
  EXPECT_FALSE(pool->IsSpawned(e));
}

}  // namespace
