// Sources on the silent backend: playback state follows game time and the
// play log tells what played.
#include "platform/engine/routine.h"
#include "tests/audio/audio_fixture.h"

namespace bq::test {
namespace {

// Uses the fixture's default backend, so these tests check state and the play log, not samples.
class SourceTest : public AudioTest {};

TEST_F(SourceTest, PlayLogsClipVolumePitchAndTime) {
  Run(0.5);
  auto* src = MakeSource("Sfx", Tone("snd_break", 1.0));
  src->volume = 0.4f;
  src->pitch = 1.25f;
  src->Play();
  // The record exists as soon as Play returns; no frame has run since.
  ASSERT_EQ(audio->Recording().size(), 1u);
  const PlayRecord& r = audio->Recording()[0];
  EXPECT_EQ(r.clip, "snd_break");
  EXPECT_EQ(r.source, "Sfx");
  // Start times are in game time, which the Run before the source was made has moved to half a
  // second.
  EXPECT_NEAR(r.startTime, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(r.volume, 0.4f);
  EXPECT_FLOAT_EQ(r.pitch, 1.25f);
  EXPECT_FALSE(r.loop);
  EXPECT_FALSE(r.muted);
  EXPECT_FALSE(r.oneShot);
  EXPECT_TRUE(src->isPlaying());
}

// The position advances by elapsed time times pitch, and a clip that has run out reports position
// 0. At pitch 2, 0.25 s reaches 0.5, while 0.55 s would reach 1.1 and so ends the one-second clip.
TEST_F(SourceTest, PositionFollowsPitchAndEndsTheClip) {
  struct Case {
    float pitch;
    double runFor;
    bool playing;
    float time;
  };
  const Case cases[] = {{1.f, 0.5, true, 0.5f}, {2.f, 0.25, true, 0.5f}, {0.5f, 1.0, true, 0.5f},
                        {2.f, 0.55, false, 0.f}, {1.f, 1.05, false, 0.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " for " << c.runFor << " s");
    auto* src = MakeSource("S", Tone("one_second", 1.0));
    src->pitch = c.pitch;
    src->Play();
    Run(c.runFor, 10000);
    EXPECT_EQ(src->isPlaying(), c.playing);
    EXPECT_NEAR(src->time(), c.time, 1e-4);
    src->Stop();
  }
  // Each record finishes in exactly one way. The first three cases are cut off by Stop; the last
  // two had already run out, and the later Stop must not mark them as stopped.
  for (const auto& r : audio->Recording()) EXPECT_EQ(r.stopped, !r.ended);
  EXPECT_TRUE(audio->Recording()[3].ended);
}

// Sound follows unscaled time. Scaled time would give 0.25 after the first second and then stand
// still at time scale 0, instead of reaching 1.5.
TEST_F(SourceTest, SoundDoesNotSlowWithTheTimeScale) {
  auto* src = MakeSource("S", Tone("t", 2.0));
  src->Play();
  engine.timeScale = 0.25f;
  Run(1.0, 10000);
  EXPECT_NEAR(src->time(), 1.0, 1e-4);
  engine.timeScale = 0.f;
  Run(0.5, 10000);
  EXPECT_NEAR(src->time(), 1.5, 1e-4);
}

TEST_F(SourceTest, MuteKeepsThePositionMoving) {
  auto* src = MakeSource("Music", Tone("m", 3.0));
  src->mute = true;
  src->Play();
  Run(1.0, 10000);
  src->mute = false;
  Run(0.5, 10000);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 1.5, 1e-4);
  // The record keeps the mute flag as it was at Play, although the source has been unmuted since.
  EXPECT_TRUE(audio->Recording()[0].muted);
}

TEST_F(SourceTest, LoopingSourceWrapsAround) {
  auto* src = MakeSource("Music", Tone("loop", 0.5));
  src->loop = true;
  src->Play();
  Run(1.3, 10000);
  EXPECT_TRUE(src->isPlaying());
  // 1.3 s into a 0.5 s loop is two full rounds and 0.3 s.
  EXPECT_NEAR(src->time(), 0.3, 1e-4);
  EXPECT_TRUE(audio->Recording()[0].loop);
  src->loop = false;  // turning looping off lets it run out
  // From 0.3 the position would reach 0.55, past the end of the clip, so the voice ends instead of
  // wrapping.
  Run(0.25, 10000);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio->Recording()[0].ended);
}

TEST_F(SourceTest, OneShotsOverlapTheClipAndEachOther) {
  auto* src = MakeSource("OneShot", Tone("music", 5.0));
  src->volume = 0.5f;
  src->Play();
  auto pop = Tone("snd_pop", 0.2);
  src->PlayOneShot(pop, 0.8f);
  Run(0.1, 10000);
  src->PlayOneShot(pop);
  EXPECT_EQ(audio->VoiceCount(), 3);
  // At 0.25 s the first pop, 0.2 s long, is over; the second began at 0.1 and is 0.15 s in.
  Run(0.15, 10000);  // the first pop is over, the second still sounds
  EXPECT_EQ(audio->VoiceCount(), 2);
  // Records are in the order the sounds started: 0 is the clip, 1 and 2 are the pops. The
  // reference also shows later changes, as the last check relies on.
  const auto& log = audio->Recording();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(log[1].oneShot);
  // A one-shot's volume is the source volume times its own scale: 0.5 × 0.8 = 0.4. Without a scale
  // it is the source's 0.5.
  EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(log[2].volume, 0.5f);
  EXPECT_TRUE(log[1].ended);
  EXPECT_FALSE(log[2].ended);
  EXPECT_NEAR(src->time(), 0.25, 1e-4);  // one-shots do not move the clip's position
  Run(0.1, 10000);
  EXPECT_TRUE(log[2].ended);
}

// With no clip set, a one-shot alone makes isPlaying true, but time stays 0 because it describes
// the clip only.
TEST_F(SourceTest, OneShotAloneCountsAsPlaying) {
  auto* src = MakeSource("OneShot");
  src->PlayOneShot(Tone("snd_clickButton", 0.1), 0.7f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.f);
  Run(0.2, 10000);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, StopEndsClipAndOneShots) {
  auto* src = MakeSource("S", Tone("long", 10.0));
  src->loop = true;
  src->Play();
  src->PlayOneShot(Tone("pop", 1.0));
  Run(0.3);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.f);
  EXPECT_EQ(audio->VoiceCount(), 0);
  for (const auto& r : audio->Recording()) {
    EXPECT_TRUE(r.stopped);
    // Compared with the engine's clock and not with 0.3, since whole frames need not add up to
    // exactly 0.3 s.
    EXPECT_NEAR(r.endTime, engine.timeMicros() / 1e6, 1e-9);
  }
}

// A second Play replaces the running voice and does not layer over it: the first record is
// stopped, a second is added and one voice remains.
TEST_F(SourceTest, PlayAgainRestartsTheClip) {
  auto* src = MakeSource("S", Tone("c", 2.0));
  src->Play();
  Run(0.5, 10000);
  src->Play();
  EXPECT_EQ(src->time(), 0.f);
  ASSERT_EQ(audio->Recording().size(), 2u);
  EXPECT_TRUE(audio->Recording()[0].stopped);
  EXPECT_EQ(audio->VoiceCount(), 1);
}

TEST_F(SourceTest, PauseHoldsThePosition) {
  auto* src = MakeSource("S", Tone("c", 2.0));
  src->Play();
  Run(0.5, 10000);
  src->Pause();
  Run(1.0, 10000);
  // A paused source does not count as playing, yet it keeps its position, unlike a stopped one,
  // which goes back to 0.
  EXPECT_FALSE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5, 1e-4);
  src->UnPause();
  Run(0.25, 10000);
  EXPECT_NEAR(src->time(), 0.75, 1e-4);
  // SetTime shows in time() at once, without a frame in between.
  src->SetTime(1.5f);
  EXPECT_NEAR(src->time(), 1.5, 1e-4);
}

// A missing clip must do no harm: loading logs the name, Play and PlayOneShot each give their own
// warning, and neither adds a record.
TEST_F(SourceTest, MissingClipIsLoggedAndSkipped) {
  LogCapture log;
  auto* src = MakeSource("NoClip", Resources::Load<AudioClip>("Sounds/snd_clickButton"));
  EXPECT_TRUE(log.Contains("snd_clickButton"));
  src->Play();
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AUDIO SOURCE: 'NoClip' has no clip to play"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'NoClip' was given no clip"));
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio->Recording().empty());
  // Frames must also run with a source that has no clip.
  Run(0.1);
}

TEST_F(SourceTest, PlaysOnEveryActivationAndStopsWhenDeactivated) {
  auto* e = engine.CreateEntity("snd_star_1");
  // The entity is inactive while the component is added, so the clip can be set before the first
  // activation starts it. There is no call to Play in this test.
  e->SetActive(false);
  auto* src = e->AddComponent<AudioSource>();
  src->clip = Tone("snd_star_1", 1.0);
  EXPECT_TRUE(audio->Recording().empty());
  e->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  Run(0.4, 10000);
  e->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  e->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  // Activating again starts the clip from the beginning with a new record; it does not resume at
  // 0.4.
  EXPECT_EQ(src->time(), 0.f);
  ASSERT_EQ(audio->Recording().size(), 2u);
  EXPECT_TRUE(audio->Recording()[0].stopped);
  src->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, DisabledSourceDoesNotPlay) {
  auto* src = MakeSource("S", Tone("c", 1.0));
  src->SetEnabled(false);
  // Captures from here on, so the message found below comes from Play and not from disabling the
  // source.
  LogCapture log;
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.Contains("is disabled"));
}

TEST_F(SourceTest, DestroyedSourceStops) {
  auto* src = MakeSource("S", Tone("c", 1.0));
  src->Play();
  engine.Destroy(&src->entity());
  // The result is checked after two frames, not straight after Destroy.
  Frame();
  Frame();
  EXPECT_EQ(audio->VoiceCount(), 0);
  EXPECT_TRUE(audio->Recording()[0].stopped);
}

TEST_F(SourceTest, KeptSourceKeepsPlayingAcrossSceneLoads) {
  auto* music = MakeSource("Music", Tone("Upbeat Casual Loop", 2.0));
  music->loop = true;
  music->entity().DontDestroyOnLoad();
  music->Play();
  // Two seconds long, so it would still sound at the last check if the scene change had not
  // stopped it.
  auto* level = MakeSource("LevelSound", Tone("snd_break", 2.0));
  level->Play();
  Run(0.5, 10000);
  engine.NewScene("Level");
  Run(0.5, 10000);
  EXPECT_TRUE(music->isPlaying());
  // Half a second before the load and half after it: the load neither restarts the clip nor moves
  // its position.
  EXPECT_NEAR(music->time(), 1.0, 1e-4);
  EXPECT_FALSE(audio->Recording()[0].stopped);
  EXPECT_TRUE(audio->Recording()[1].stopped);
  EXPECT_EQ(audio->VoiceCount(), 1);
}

TEST_F(SourceTest, ReadFromATemplate) {
  // The file has to exist before the template is instantiated; the template names it without the
  // extension.
  WriteSound("Sounds/snd_pop.wav", *Tone("snd_pop", 0.5));
  auto t = Parse(R"({"name": "Pop", "components": [{"type": "AudioSource", "clip": "Sounds/snd_pop",
      "volume": 0.6, "pitch": 1.1, "loop": true, "mute": true, "playOnAwake": true, "spatialBlend": 1}]})");
  Entity* e = engine.Instantiate(*t);
  ASSERT_TRUE(e);
  auto* src = e->GetComponent<AudioSource>();
  ASSERT_TRUE(src);
  ASSERT_TRUE(src->clip);
  EXPECT_EQ(src->clip->name(), "snd_pop");
  EXPECT_TRUE(src->isPlaying());
  ASSERT_EQ(audio->Recording().size(), 1u);
  // The record is taken when the sound starts, so these values show that the template's fields
  // were applied before playing began.
  const PlayRecord& r = audio->Recording()[0];
  EXPECT_FLOAT_EQ(r.volume, 0.6f);
  EXPECT_FLOAT_EQ(r.pitch, 1.1f);
  EXPECT_TRUE(r.loop);
  EXPECT_TRUE(r.muted);
}

// A clip that cannot be found costs only the sound: the entity and its AudioSource are still
// created.
TEST_F(SourceTest, TemplateWithAMissingClipLoadsAndStaysSilent) {
  LogCapture log;
  auto t = Parse(R"({"name": "Pop", "components": [{"type": "AudioSource", "clip": "Sounds/snd_none"}]})");
  Entity* e = engine.Instantiate(*t);
  ASSERT_TRUE(e);
  EXPECT_TRUE(log.Contains("snd_none"));
  EXPECT_FALSE(e->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SourceTest, VolumeFadeInARoutineIsHeard) {
  // The music change fades by lowering the volume every frame; the source
  // reads its volume live.
  struct Fader : Component {
    AudioSource* src = nullptr;
    Routine Fade() {
      while (src->volume > 0.1f) {
        // The lower bound keeps the loop moving towards its end even when a frame has a delta time
        // of 0.
        src->volume -= std::max(0.0001f, Time::deltaTime());
        co_await NextFrame();
      }
      src->Stop();
    }
  };
  auto* src = MakeSource("Music", Tone("m", 10.0));
  src->volume = 0.7f;
  src->Play();
  auto* fader = src->entity().AddComponent<Fader>();
  fader->src = src;
  fader->StartRoutine(fader->Fade());
  Run(0.5, 10000);
  EXPECT_TRUE(src->isPlaying());
  // The volume falls by one per second, so 0.7 becomes 0.2 after 0.5 s. The tolerance allows for
  // two 10 ms steps more or less.
  EXPECT_NEAR(src->volume, 0.2f, 0.02f);
  // The fade reaches 0.1 at about 0.6 s, so by 0.7 s the routine has left its loop and stopped the
  // source.
  Run(0.2, 10000);
  EXPECT_FALSE(src->isPlaying());
}

// The listener gain is the master volume, multiplied by the ducked volume while ducked. The ducked
// volume starts at 0, which gives silence; set to 0.5 it gives 0.5 × 0.5 = 0.25. Master volumes
// above 1 are clamped to 1.
TEST_F(SourceTest, MasterVolumeAndDucking) {
  EXPECT_EQ(audio->listenerGain(), 1.f);
  audio->SetMasterVolume(0.5f);
  EXPECT_EQ(audio->listenerGain(), 0.5f);
  audio->SetFocusDucked(true);
  EXPECT_EQ(audio->listenerGain(), 0.f);
  audio->SetDuckedVolume(0.5f);
  EXPECT_EQ(audio->listenerGain(), 0.25f);
  audio->SetFocusDucked(false);
  EXPECT_EQ(audio->listenerGain(), 0.5f);
  audio->SetMasterVolume(7.f);
  EXPECT_EQ(audio->masterVolume(), 1.f);
}

TEST_F(SourceTest, InstallTwiceGivesTheSameSystem) {
  // The existing system is returned even though another backend is asked for.
  EXPECT_EQ(&AudioSystem::Install(engine, AudioBackend::Loopback), audio);
}

}  // namespace
}  // namespace bq::test
