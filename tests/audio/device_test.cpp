// The real sound device, or none: without one the game runs silently and
// every call still works.
#include "tests/audio/audio_fixture.h"

namespace bq::test {
namespace {

class NoDeviceTest : public EngineTest {};

TEST_F(NoDeviceTest, RunsSilentlyWithOneLogLine) {
  LogCapture log;
  auto& audio = AudioSystem::Install(engine, AudioBackend::Device, "Brisquel: no such sound device");
  EXPECT_FALSE(audio.hasOutput());

  auto* src = engine.CreateEntity("Music")->AddComponent<AudioSource>();
  src->clip = Tone("Upbeat Casual Loop", 1.0);
  src->loop = true;
  src->Play();
  src->PlayOneShot(Tone("snd_pop", 0.1), 0.5f);
  Run(1.25, 10000);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.25, 1e-4);
  audio.SetFocusDucked(true);
  audio.SetMasterVolume(0.3f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(audio.Recording().size(), 2u);

  // Logged once per run (an earlier test may have logged it already), and
  // nothing else was logged.
  int warnings = log.Count("no sound device could be opened");
  EXPECT_LE(warnings, 1);
  EXPECT_EQ(log.Lines().size(), static_cast<size_t>(warnings));
  Engine other;
  AudioSystem::Install(other, AudioBackend::Device, "Brisquel: no such sound device");
  EXPECT_EQ(log.Count("no sound device could be opened"), warnings);
}

TEST_F(NoDeviceTest, DefaultDevicePlaysOrRunsSilently) {
  // A sound card, OpenAL Soft's null driver, or nothing at all: the state is the same.
  auto& audio = AudioSystem::Install(engine, AudioBackend::Device);
  auto* src = engine.CreateEntity("Sfx")->AddComponent<AudioSource>();
  src->clip = Tone("snd_break", 0.5);
  src->Play();
  Run(0.25, 10000);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.25, 1e-4);
  Run(0.3, 10000);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio.Recording()[0].ended);
}

TEST_F(NoDeviceTest, SourcesWithoutAnAudioSystemStaySilent) {
  auto* src = engine.CreateEntity("S")->AddComponent<AudioSource>();
  src->clip = Tone("t", 1.0);
  src->Play();
  src->PlayOneShot(src->clip);
  Run(0.1);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.f);
}

}  // namespace
}  // namespace bq::test
