/*
 * Checks what SoundController plays by reading the audio system's recording of started clips, with
 * the volume asked for and the volume heard. The fixture spawns the controller and clears the
 * recording, so a test sees its own sounds. Sounds are requested by clip name and looked up after
 * a frame has run. Other tests cover button clicks and the AudioPoolItem component, which varies
 * the pitch and sends finished items back to their pool.
 */
#include "core/audio_pool_item.h"
#include "core/game_random.h"
#include "core/game_master.h"
#include "core/sound_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui_button.h"
#include "platform/audio/audio.h"
#include "platform/pool/pool_manager.h"
#include "tests/support/game_fixture.h"

namespace {

class SoundTest : public bq::test::GameTest {
 protected:
  // The recording is cleared after the first frame, so that sounds from start-up are not counted
  // in a test.
  SoundTest() {
    sound = Spawn(R"({"template":"Prefabs/SoundController"})")->GetComponent<SoundController>();
    Frame();
    audio->ClearRecording();
  }
  // Returns the newest play of a clip, since later matches replace earlier ones, or null if it was
  // never played. Look it up again after each new sound instead of keeping the pointer.
  const bq::PlayRecord* Last(const std::string& clip) const {
    const bq::PlayRecord* found = nullptr;
    for (auto& r : audio->Recording())
      if (r.clip == clip) found = &r;
    return found;
  }
  SoundController* sound;
};

TEST_F(SoundTest, PooledSoundsPlayAtTheirAuthoredVolume) {
  // A pooled sound ignores the requested 0.9 and keeps the 0.8 it was set up with.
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
  // With -1 as the volume, a clip loaded on demand plays at 0.7, and as a one-shot, unlike the
  // pooled sound above.
  EXPECT_FLOAT_EQ(r->volume, 0.7f);
  EXPECT_TRUE(r->oneShot);
}

TEST_F(SoundTest, ASecondMusicRequestAbandonsTheFirst) {
  sound->PlayBackgroundMusic("Upbeat Casual Loop", 0.4f, true);
  Run(0.5);
  ASSERT_TRUE(sound->musicSource->isPlaying());
  sound->PlayBackgroundMusic("Tutorial Music MSTR Full Track", 0.4f, true);
  // Two frames are enough to be in the middle of the fade-out but not to reach the second track,
  // so the third request arrives while the fade is running.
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
  // The second track must never have started, not even for a moment before the third one.
  EXPECT_EQ(starts, 0);
  ASSERT_NE(Last("Upbeat ukelele - 2.25"), nullptr);
  EXPECT_TRUE(sound->musicSource->isPlaying());
  EXPECT_FLOAT_EQ(sound->musicSource->volume, 0.4f);
}

// Off means silent: pooled sounds too (they used to play on), while the
// music keeps its place so that switching back on resumes it.
TEST_F(SoundTest, SoundOffSilencesEverySoundAndMusicKeepsItsPlace) {
  sound->PlayBackgroundMusic("Upbeat Casual Loop", 0.4f, true);
  Run(0.2);
  sound->TurnOffSound();
  EXPECT_EQ(bq::Preferences::GetInt("isSoundOn", 1), 0);
  float before = sound->musicSource->time();
  Run(0.5);
  EXPECT_GT(sound->musicSource->time(), before);  // silent, not paused
  EXPECT_EQ(audio->groupVolume(bq::AudioGroup::Music), 0.f);
  // Pooled names and one that is loaded on demand, as both ways of playing have to respect the
  // switch. The plays are still recorded; what must be 0 is the volume heard.
  for (const char* name : {"snd_break", "snd_star_1", "snd_showHideDialog", "snd_pop", "snd_clickButton"}) {
    sound->PlaySound(name, -1);
    Frame();
    ASSERT_NE(Last(name), nullptr) << name;
    EXPECT_EQ(Last(name)->heard, 0.f) << name << " is heard with the sound off";
  }
  sound->ToggleSound();
  sound->PlaySound("snd_break", -1);
  Frame();
  EXPECT_GT(Last("snd_break")->heard, 0.f);
  EXPECT_FLOAT_EQ(audio->groupVolume(bq::AudioGroup::Music), 1.f);
}

// Music and effects have their own volumes; both are kept in whole percents
// beside the old switch, which stays readable as their mute.
TEST_F(SoundTest, MusicAndEffectsVolumesScaleTheirOwnSoundsAndAreStored) {
  sound->PlayBackgroundMusic("Upbeat Casual Loop", 0.4f, true);
  Run(0.2);
  sound->SetMusicVolume(0.25f);
  sound->SetEffectsVolume(0.5f);
  EXPECT_EQ(bq::Preferences::GetInt("musicVolume", -1), 25);
  EXPECT_EQ(bq::Preferences::GetInt("effectsVolume", -1), 50);
  EXPECT_FLOAT_EQ(audio->groupVolume(bq::AudioGroup::Music), 0.25f);
  sound->PlaySound("snd_star_2", -1);
  Frame();
  // The authored 0.8 times the effects volume of 0.5 gives 0.4. The music volume of 0.25 must not
  // enter into it.
  EXPECT_FLOAT_EQ(Last("snd_star_2")->heard, 0.8f * 0.5f);
  struct Case { float asked; int stored; };
  // Requests are clamped to 0..1 before they are stored as percents: -0.5 becomes 0, 1.7 becomes
  // 100, and 0.333 becomes 33.
  for (Case c : {Case{-0.5f, 0}, Case{1.7f, 100}, Case{0.333f, 33}}) {
    sound->SetEffectsVolume(c.asked);
    EXPECT_EQ(bq::Preferences::GetInt("effectsVolume", -1), c.stored) << c.asked;
  }
  // A fresh controller (the next launch) reads them back; an odd stored value is clamped.
  bq::Preferences::SetInt("musicVolume", 250);
  // Without clearing these static references, the new controller would count as a second copy and
  // step aside for the first.
  SoundController::audioPool.reset();
  GameMaster::Sound.reset();
  auto* next = Spawn(R"({"template":"Prefabs/SoundController"})")->GetComponent<SoundController>();
  EXPECT_FLOAT_EQ(next->musicVolume, 1.f);
  // 0.33 and not 0.333: the last value set above went through the store as 33 percent.
  EXPECT_FLOAT_EQ(next->effectsVolume, 0.33f);
}

// Every button clicks, whatever it is bound to, and a switched-off button stays quiet.
TEST_F(SoundTest, EveryButtonClickPlaysTheClickSound) {
  Spawn(R"({"name":"GameMaster","components":[{"type":"GameMaster"}]})");
  auto* plain = Spawn(R"({"name":"Plain","components":[{"type":"UIButton"}]})")->GetComponent<bq::UIButton>();
  auto* face = Spawn(R"({"name":"Face","components":[{"type":"Button"}]})")->GetComponent<bq::UIButton>();
  auto* off = Spawn(R"({"name":"Off","components":[{"type":"UIButton","isEnabled":false}]})")->GetComponent<bq::UIButton>();
  Frame();
  // Counts plays of the click clip. Three buttons are clicked, but the disabled one must add
  // nothing, which leaves 2.
  auto clicks = [&] {
    int n = 0;
    for (auto& r : audio->Recording()) n += r.clip == "snd_clickButton";
    return n;
  };
  plain->Click();
  face->Click();
  off->Click();
  Frame();
  EXPECT_EQ(clicks(), 2);
}

TEST_F(SoundTest, PitchVariationStaysWithinItsRange) {
  for (int i = 0; i < 50; ++i) {
    // The pitch is drawn anew for each spawned item, so 50 of them sample the range 1 - 0.1 to 1 +
    // 0.1. The 1e-6 below allows for float rounding at the ends.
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
  // With no clip there is no length to wait for, so the item falls back to 2 seconds: still out at
  // 1.9, returned by 2.1.
  EXPECT_FLOAT_EQ(e->GetComponent<AudioPoolItem>()->timeOut, 2.f);
  Run(1.9);
  EXPECT_TRUE(pool->IsSpawned(e));
  Run(0.2);
  EXPECT_FALSE(pool->IsSpawned(e));
  EXPECT_EQ(pool->Spawn("Silent"), e);  // the same entity again
  // The reused entity has to start its two seconds afresh. A timer that ran just on first use
  // would leave it out of the pool for good.
  Run(2.1);
  EXPECT_FALSE(pool->IsSpawned(e));
}

}  // namespace
