// What reaches the speakers, heard through OpenAL Soft's loopback device:
// each frame renders exactly the samples of the frame's unscaled length.
#include "tests/audio/audio_fixture.h"

namespace bq::test {
namespace {

// Opens the shared audio fixture on the loopback backend, so each test can read back the samples
// that its last frame rendered.
class LoopbackTest : public AudioTest {
 protected:
  LoopbackTest() : AudioTest(AudioBackend::Loopback) {}
  /// RMS of the next frame's output (10 ms).
  double NextFrameLevel() {
    Frame(10000);
    // Ten milliseconds at 44100 Hz are exactly 441 sample frames, so each level is measured over
    // the same length.
    return Rms(audio->LastRender());
  }
};

TEST_F(LoopbackTest, OpensWithoutHardware) {
  EXPECT_TRUE(audio->hasOutput());
  EXPECT_EQ(audio->backend(), AudioBackend::Loopback);
}

TEST_F(LoopbackTest, RendersWholeSamplesOfGameTime) {
  size_t frames = 0;
  for (int i = 0; i < 60; ++i) {
    Frame(16667);
    // Left and right samples are interleaved, so half the size is the number of sample frames. A
    // 16667 µs frame is 735.01 of them, and the remainders add up to only 0.88 after 60 frames.
    frames += audio->LastRender().size() / 2;
  }
  // 60 × 16667 µs = 1.00002 s: 44100.88 frames, whole ones only.
  EXPECT_EQ(frames, 44100u);
}

TEST_F(LoopbackTest, SilenceUntilSomethingPlays) {
  Frame(10000);
  EXPECT_EQ(Rms(audio->LastRender()), 0.0);
}

TEST_F(LoopbackTest, VolumeScalesTheOutput) {
  auto* src = MakeSource("S", Tone("tone", 5.0));
  src->loop = true;
  src->Play();
  Frame(10000);  // OpenAL ramps a start or a gain change over one block, against clicks
  NextFrameLevel();
  double full = NextFrameLevel();
  // Stops the test before the divisions below if the reference level is close to zero.
  ASSERT_GT(full, 0.05);
  const float volumes[] = {0.5f, 0.25f, 0.f};
  for (float v : volumes) {
    SCOPED_TRACE(v);
    // The volume is changed on the sounding voice without another Play, so the source has to be
    // read live.
    src->volume = v;
    Frame(10000);  // the ramp
    EXPECT_NEAR(NextFrameLevel() / full, v, 0.01);
  }
}

TEST_F(LoopbackTest, MuteSilencesAndKeepsThePosition) {
  auto* src = MakeSource("Music", Tone("m", 5.0));
  src->Play();
  Frame(10000);
  src->mute = true;
  Frame(10000);
  Run(0.5, 10000);
  EXPECT_LT(Rms(audio->LastRender()), 1e-6);
  EXPECT_TRUE(src->isPlaying());
  src->mute = false;
  Frame(10000);
  EXPECT_GT(NextFrameLevel(), 0.05);
  // Muted time counts: 0.01 + 0.01 + 0.5 s, then the two frames after unmuting, make 0.54 s.
  EXPECT_NEAR(src->time(), 0.54, 1e-4);
}

TEST_F(LoopbackTest, OneShotsAddUp) {
  auto* src = MakeSource("OneShot");
  auto pop = Tone("snd_pop", 1.0, 0.2f);
  src->PlayOneShot(pop);
  Frame(10000);
  double one = NextFrameLevel();
  src->PlayOneShot(pop);  // started 10 ms later: the square waves are half a period apart
  src->PlayOneShot(pop);
  Frame(10000);
  double three = NextFrameLevel();
  ASSERT_GT(one, 0.02);
  // The bar is 1.2 and not 3 because the first wave is out of step with the two later ones and
  // partly cancels them.
  EXPECT_GT(three, one * 1.2);
  EXPECT_EQ(audio->VoiceCount(), 3);
}

TEST_F(LoopbackTest, StopSilencesTheNextFrame) {
  auto* src = MakeSource("S", Tone("t", 5.0));
  src->Play();
  Frame(10000);
  EXPECT_GT(NextFrameLevel(), 0.05);
  src->Stop();
  // Unlike a gain change, a stop gets no ramp frame here: the very next frame must be exactly
  // zero.
  EXPECT_EQ(NextFrameLevel(), 0.0);
}

TEST_F(LoopbackTest, PauseSilencesAndUnPauseResumes) {
  auto* src = MakeSource("S", Tone("t", 5.0));
  src->Play();
  Frame(10000);
  EXPECT_GT(NextFrameLevel(), 0.05);
  src->Pause();
  Frame(10000);
  EXPECT_EQ(NextFrameLevel(), 0.0);
  src->UnPause();
  Frame(10000);
  Frame(10000);
  EXPECT_GT(NextFrameLevel(), 0.05);
  // Two frames before the pause and three after it, each 10 ms, give 0.05 s.
  EXPECT_NEAR(src->time(), 0.05, 1e-4);  // the paused frames did not count
}

TEST_F(LoopbackTest, AClipPlaysOnceThenStopsSounding) {
  auto* src = MakeSource("S", Tone("short", 0.05));
  src->Play();
  Frame(10000);
  EXPECT_GT(NextFrameLevel(), 0.05);
  // The clip lasts 50 ms and 20 ms have been played, so 100 ms more takes it well past its end.
  Run(0.1, 10000);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(NextFrameLevel(), 0.0);
  EXPECT_TRUE(audio->Recording()[0].ended);
}

TEST_F(LoopbackTest, PitchChangesHowFastTheToneRuns) {
  // The square wave flips sign every 50 frames at pitch 1, every 25 at pitch 2.
  auto signFlips = [](const std::vector<float>& stereo) {
    int flips = 0;
    // Steps by two to look at the left channel only.
    for (size_t i = 2; i < stereo.size(); i += 2)
      if ((stereo[i] > 0) != (stereo[i - 2] > 0)) ++flips;
    return flips;
  };
  auto* src = MakeSource("S", Tone("t", 5.0));
  src->Play();
  Frame(10000);
  Frame(10000);
  int normal = signFlips(audio->LastRender());
  src->pitch = 2.f;
  Frame(10000);
  Frame(10000);
  int fast = signFlips(audio->LastRender());
  ASSERT_GE(normal, 8);
  // A 441-frame render holds 8 or 9 flips at pitch 1 and 17 or 18 at pitch 2, so the ratio lies
  // between 1.89 and 2.25, within the tolerance.
  EXPECT_NEAR(static_cast<double>(fast) / normal, 2.0, 0.35);
}

TEST_F(LoopbackTest, MasterVolumeAndDuckingReachTheOutput) {
  auto* src = MakeSource("S", Tone("t", 5.0));
  src->Play();
  Frame(10000);
  NextFrameLevel();
  double full = NextFrameLevel();
  audio->SetMasterVolume(0.5f);
  Frame(10000);
  EXPECT_NEAR(NextFrameLevel() / full, 0.5, 0.01);
  audio->SetFocusDucked(true);
  Frame(10000);
  EXPECT_LT(NextFrameLevel(), 1e-6);
  EXPECT_TRUE(src->isPlaying());
  audio->SetFocusDucked(false);
  Frame(10000);
  // Back to half and not to full: ducking must leave the master volume as it was set.
  EXPECT_NEAR(NextFrameLevel() / full, 0.5, 0.01);
}

TEST_F(LoopbackTest, StereoClipsPlay) {
  auto* src = MakeSource("S", Tone("wide", 1.0, 0.25f, 2));
  src->Play();
  Frame(10000);
  EXPECT_GT(NextFrameLevel(), 0.05);
}

TEST_F(LoopbackTest, TwoRunsRenderTheSameSamples) {
  auto runOnce = [this](AudioSystem& sys) {
    std::vector<float> all;
    auto* src = MakeSource("S", Tone("t", 1.0));
    // At this pitch 20 frames use about 0.43 s of the one-second clip, so the tone sounds
    // throughout the run.
    src->pitch = 1.3f;
    src->Play();
    for (int i = 0; i < 20; ++i) {
      Frame(16667);
      all.insert(all.end(), sys.LastRender().begin(), sys.LastRender().end());
    }
    engine.Destroy(&src->entity());
    // One more frame after Destroy, outside the collected samples, lets the voice go; otherwise
    // the first tone would mix into the second run.
    Frame(16667);
    return all;
  };
  auto first = runOnce(*audio);
  auto second = runOnce(*audio);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace bq::test
