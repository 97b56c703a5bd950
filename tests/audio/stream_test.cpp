// Long clips (music) play streamed: a few short buffers queued ahead and
// refilled as they are played. Heard through the loopback device, a streamed
// clip must sound exactly as the same clip played from one whole buffer,
// whatever the game does with it meanwhile.
#include <functional>

#include "platform/audio/openal_output.h"
#include "tests/audio/audio_fixture.h"

namespace bq::test {
namespace {

/// A clip whose every frame differs from its neighbours, so a chunk skipped,
/// repeated or joined out of place shows in what is heard.
std::shared_ptr<AudioClip> Ramp(std::string name, double seconds, int channels = 1) {
  auto frames = static_cast<size_t>(seconds * 44100 + 0.5);
  std::vector<int16_t> data(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      data[f * channels + c] = static_cast<int16_t>(static_cast<int>((f * 37 + c * 5000) % 16000) - 8000);
  return std::make_shared<AudioClip>(std::move(name), channels, 44100, std::move(data));
}

// Short buffers, so that a clip of a fraction of a second crosses many of them.
OpenAlOutput::Streaming SmallChunks() {
  OpenAlOutput::Streaming s;
  s.fromSeconds = 0;
  s.chunkSeconds = 0.05;  // 2205 frames
  s.buffers = 3;
  return s;
}

OpenAlOutput::Streaming NeverStream() {
  OpenAlOutput::Streaming s;
  s.fromSeconds = 1e9;
  return s;
}

class StreamTest : public AudioTest {
 protected:
  StreamTest() : AudioTest(AudioBackend::Loopback) {}
  void SetUp() override {
    AudioTest::SetUp();
    ASSERT_NE(audio->output(), nullptr);
  }

  /// One frame of game time; what it rendered is added to what was heard.
  void Step(int64_t micros = 10000) {
    Frame(micros);
    heard_.insert(heard_.end(), audio->LastRender().begin(), audio->LastRender().end());
  }
  void Steps(int frames, int64_t micros = 10000) {
    for (int i = 0; i < frames; ++i) Step(micros);
  }

  using Script = std::function<void(AudioSource&)>;
  /// Everything heard while `script` plays `clip` on a new source, and the
  /// frame after the source is gone.
  std::vector<float> Heard(const OpenAlOutput::Streaming& streaming, const std::shared_ptr<AudioClip>& clip,
                           const Script& script) {
    audio->output()->SetStreaming(streaming);
    heard_.clear();
    auto* src = MakeSource("Music", clip);
    src->group = AudioGroup::Music;
    script(*src);
    engine.Destroy(&src->entity());
    Step();
    audio->SetGroupVolume(AudioGroup::Music, 1.f);
    return heard_;
  }

  std::vector<float> heard_;
};

// Where two renders first part, or -1.
long FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return static_cast<long>(std::min(a.size(), b.size()));
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-6f) return static_cast<long>(i / 2);
  return -1;
}

TEST_F(StreamTest, SoundsAsTheWholeClipDoes) {
  struct Case {
    const char* what;
    std::shared_ptr<AudioClip> clip;
    Script script;
  };
  auto self = this;
  const Case cases[] = {
      {"plays to its end and stops", Ramp("once", 0.3),
       [self](AudioSource& s) {
         s.Play();
         self->Steps(40);
         EXPECT_FALSE(s.isPlaying());
       }},
      {"loops seamlessly, the loop point inside a buffer", Ramp("loop", 0.17),
       [self](AudioSource& s) {
         s.loop = true;
         s.Play();
         self->Steps(30);
         EXPECT_TRUE(s.isPlaying());
         EXPECT_NEAR(s.time(), 0.30 - 0.17, 1e-3);  // the position goes on past the loop point
         self->Steps(30);
       }},
      {"a clip shorter than a buffer loops", Ramp("blip", 0.02),
       [self](AudioSource& s) {
         s.loop = true;
         s.Play();
         self->Steps(12);
       }},
      {"starts at an offset", Ramp("offset", 0.4),
       [self](AudioSource& s) {
         s.Play();
         s.SetTime(0.27f);
         self->Steps(20);
         EXPECT_FALSE(s.isPlaying());
       }},
      {"seeks while it plays, back and forth", Ramp("seek", 0.5),
       [self](AudioSource& s) {
         s.loop = true;
         s.Play();
         self->Steps(7);
         s.SetTime(0.41f);
         self->Steps(15);
         s.SetTime(0.02f);
         self->Steps(5);
       }},
      {"pauses, seeks while paused, and resumes", Ramp("pause", 0.4),
       [self](AudioSource& s) {
         s.Play();
         self->Steps(8);
         s.Pause();
         self->Steps(5);
         s.SetTime(0.3f);
         self->Steps(3);
         s.UnPause();
         self->Steps(15);
       }},
      {"held with the game and let go", Ramp("held", 0.3),
       [self](AudioSource& s) {
         s.loop = true;
         s.Play();
         self->Steps(6);
         self->audio->HoldAll(true);
         self->Steps(6);
         self->audio->HoldAll(false);
         self->Steps(30);
       }},
      {"pitch, a fade out and the music volume", Ramp("fade", 0.25, 2),
       [self](AudioSource& s) {
         s.loop = true;
         s.pitch = 1.5f;
         s.Play();
         self->Steps(5);
         self->audio->SetGroupVolume(AudioGroup::Music, 0.5f);
         for (int i = 0; i < 20; ++i) {
           s.volume -= 0.04f;
           self->Step();
         }
         s.pitch = 0.75f;
         self->Steps(10);
       }},
      {"a frame much longer than what is queued", Ramp("long_frame", 0.3),
       [self](AudioSource& s) {
         s.loop = true;
         s.Play();
         self->Step();
         self->Step(700000);
         self->Steps(3);
       }},
      {"looping turned off while it plays", Ramp("unloop", 0.2),
       [self](AudioSource& s) {
         s.loop = true;
         s.Play();
         self->Steps(25);
         s.loop = false;
         self->Steps(20);
         EXPECT_FALSE(s.isPlaying());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> whole = Heard(NeverStream(), c.clip, c.script);
    std::vector<float> streamed = Heard(SmallChunks(), c.clip, c.script);
    ASSERT_GT(Rms(whole), 0.01);
    EXPECT_EQ(FirstDifference(whole, streamed), -1) << "streamed: " << streamed.size() / 2 << " frames";
  }
}

TEST_F(StreamTest, AClipStartedWhileItDecodesSoundsAsTheSameClipInMemory) {
  auto inMemory = Ramp("Upbeat", 0.5, 2);
  WriteSound("Music/Upbeat.wav", *inMemory);
  auto fromFile = Resources::Load<AudioClip>("Music/Upbeat");
  ASSERT_TRUE(fromFile);
  ASSERT_FALSE(fromFile->decoded());
  auto script = [this](AudioSource& s) {
    s.Play();
    s.SetTime(0.1f);
    Steps(45);
    EXPECT_FALSE(s.isPlaying());
  };
  std::vector<float> heardFromFile = Heard(SmallChunks(), fromFile, script);
  std::vector<float> heardInMemory = Heard(NeverStream(), inMemory, script);
  ASSERT_GT(Rms(heardInMemory), 0.01);
  EXPECT_EQ(FirstDifference(heardInMemory, heardFromFile), -1);
}

// The queue itself, on an output of its own with the game's settings.
class StreamQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = OpenAlOutput::OpenLoopback();
    ASSERT_NE(out, nullptr);
  }
  std::unique_ptr<OpenAlOutput> out;
  std::vector<float> rendered;
};

TEST_F(StreamQueueTest, StartingATrackCopiesOnlyItsFirstBuffers) {
  const OpenAlOutput::Streaming& game = out->streaming();
  auto track = Ramp("Upbeat Casual Loop", 30.0, 2);
  const int64_t chunk = std::llround(game.chunkSeconds * 44100);
  uint32_t voice = out->StartVoice(track, 0, 1.f, 1.f, true);
  ASSERT_NE(voice, 0u);
  OpenAlOutput::StreamState st = out->Stream(voice);
  EXPECT_TRUE(st.streamed);
  EXPECT_TRUE(st.playing);
  EXPECT_EQ(st.queued, game.buffers);
  EXPECT_EQ(st.copied, game.buffers * chunk);
  EXPECT_LE(static_cast<double>(st.copied) / 44100, 1.0);  // a second ahead, not thirty

  // Half a second played: the buffers it went through are queued again, and
  // no more than that was copied.
  out->Render(22050, rendered);
  out->Refill();
  st = out->Stream(voice);
  EXPECT_EQ(st.queued, game.buffers);
  EXPECT_GE(st.copied, (game.buffers + 1) * chunk);
  EXPECT_LE(st.copied, (game.buffers + 2) * chunk);

  // An effect plays from one buffer of its own.
  uint32_t effect = out->StartVoice(Ramp("snd_pop", 0.5), 0, 1.f, 1.f, false);
  ASSERT_NE(effect, 0u);
  EXPECT_FALSE(out->Stream(effect).streamed);
  EXPECT_EQ(out->StreamedVoices(), std::vector<uint32_t>{voice});
  out->StopVoice(voice);
  EXPECT_FALSE(out->Stream(voice).streamed);
  EXPECT_TRUE(out->StreamedVoices().empty());
}

TEST_F(StreamQueueTest, TheEndOfAClipWrapsOrRunsOut) {
  auto track = Ramp("Ending Theme", 10.0);
  const int64_t chunk = std::llround(out->streaming().chunkSeconds * 44100);
  const int buffers = out->streaming().buffers;
  uint32_t voice = out->StartVoice(track, 0, 1.f, 1.f, true);
  ASSERT_NE(voice, 0u);

  // 100 frames before the end, looping: the first buffer runs on into the start.
  out->SeekVoice(voice, track->samples() - 100);
  EXPECT_EQ(out->Stream(voice).next, buffers * chunk - 100);
  EXPECT_EQ(out->Stream(voice).queued, buffers);

  // Not looping: only those 100 frames are queued, and once played the voice
  // is not started again.
  out->UpdateVoice(voice, 1.f, 1.f, false, false);
  out->SeekVoice(voice, track->samples() - 100);
  OpenAlOutput::StreamState st = out->Stream(voice);
  EXPECT_EQ(st.queued, 1);
  EXPECT_EQ(st.next, track->samples());
  out->Render(4096, rendered);
  out->Refill();
  st = out->Stream(voice);
  EXPECT_FALSE(st.playing);
  EXPECT_EQ(st.queued, 0);
}

TEST_F(StreamQueueTest, APausedVoiceCopiesNothing) {
  auto track = Ramp("Zorvan", 10.0);
  uint32_t voice = out->StartVoice(track, 44100, 1.f, 1.f, true);
  ASSERT_NE(voice, 0u);
  out->UpdateVoice(voice, 1.f, 1.f, true, true);
  int64_t copied = out->Stream(voice).copied;
  out->Render(44100, rendered);
  EXPECT_EQ(Rms(rendered), 0.0);
  EXPECT_EQ(out->Stream(voice).copied, copied);
  EXPECT_FALSE(out->Stream(voice).playing);
  out->UpdateVoice(voice, 1.f, 1.f, true, false);
  EXPECT_TRUE(out->Stream(voice).playing);
}

TEST_F(StreamQueueTest, AVoiceThatRanDryGoesOnWhereItRanOut) {
  // Buffers far shorter than a block of rendering: the voice runs dry inside
  // every block, as it would on a device when a frame comes too late.
  OpenAlOutput::Streaming starved;
  starved.fromSeconds = 0;
  starved.chunkSeconds = 0.002;  // 88 frames
  starved.buffers = 2;
  out->SetStreaming(starved);
  auto track = Ramp("Upbeat", 1.0);
  uint32_t voice = out->StartVoice(track, 0, 1.f, 1.f, true);
  ASSERT_NE(voice, 0u);
  for (int block = 0; block < 8; ++block) {
    SCOPED_TRACE(block);
    out->Render(1024, rendered);
    // What ran out before the block's end was heard, and the rest was silence.
    EXPECT_GT(Rms(rendered), 0.01);
    out->Refill();
    OpenAlOutput::StreamState st = out->Stream(voice);
    EXPECT_TRUE(st.playing);
    EXPECT_EQ(st.queued, 2);
    EXPECT_EQ(st.copied, (block + 2) * 2 * 88);  // two buffers a block, none skipped
  }
}

// On the sound device (OpenAL Soft's null driver when there is no card),
// which plays in real time on its own thread: a track still decoding starts
// once it is decoded, streamed.
class StreamDeviceTest : public AudioTest {
 protected:
  StreamDeviceTest() : AudioTest(AudioBackend::Device) {}
};

TEST_F(StreamDeviceTest, ATrackStillDecodingStartsStreamed) {
  if (!audio->hasOutput()) GTEST_SKIP() << "no sound device, not even OpenAL Soft's null one";
  WriteSound("Music/Tutorial.wav", *Ramp("Tutorial", 6.0, 2));
  auto clip = Resources::Load<AudioClip>("Music/Tutorial");
  ASSERT_TRUE(clip);
  ASSERT_FALSE(clip->decoded());
  auto* src = MakeSource("Music", clip);
  src->loop = true;
  src->Play();
  Run(0.5, 10000);
  clip->data();  // waits for the worker's decoding, if it is still going
  Frame(10000);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.51, 1e-3);
  std::vector<uint32_t> voices = audio->output()->StreamedVoices();
  ASSERT_EQ(voices.size(), 1u);
  OpenAlOutput::StreamState st = audio->output()->Stream(voices[0]);
  const OpenAlOutput::Streaming& game = audio->output()->streaming();
  const int64_t queuedAhead = std::llround(game.chunkSeconds * 44100) * game.buffers;
  // A few buffers' worth copied (and what the device has played since), not the track.
  EXPECT_GE(st.copied, queuedAhead);
  EXPECT_LE(st.copied, 2 * queuedAhead);
  EXPECT_GT(st.queued, 0);
  src->Pause();
  Frame(10000);
  EXPECT_FALSE(audio->output()->Stream(voices[0]).playing);
  src->Stop();
  EXPECT_TRUE(audio->output()->StreamedVoices().empty());
}

}  // namespace
}  // namespace bq::test
