#include "tests/audio/audio_fixture.h"

namespace bq::test {
namespace {

class ClipTest : public AudioTest {};

struct FileCase {
  const char* file;      // under Resources
  const char* path;      // resource path
  const char* name;
  int channels;
  int frequency;
  double seconds;
  int format;
};

TEST_F(ClipTest, LoadsWavAndOggInMonoAndStereo) {
  const FileCase cases[] = {
      {"Sounds/snd_break.wav", "Sounds/snd_break", "snd_break", 1, 44100, 0.25, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"Sounds/snd_wide.wav", "Sounds/snd_wide", "snd_wide", 2, 22050, 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"Music/Upbeat Casual Loop.ogg", "Music/Upbeat Casual Loop", "Upbeat Casual Loop", 2, 44100, 1.0,
       SF_FORMAT_OGG | SF_FORMAT_VORBIS},
      {"Sounds/snd_pop.ogg", "Sounds/snd_pop", "snd_pop", 1, 44100, 0.1, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  for (const auto& c : cases) WriteSound(c.file, *Tone("x", c.seconds, 0.25f, c.channels, c.frequency), c.format);
  // The same whether the headers are read as each clip loads or ahead on workers.
  for (bool ahead : {false, true}) {
    Resources::ClearCache();
    if (ahead)
      for (const char* folder : {"Sounds", "Music"}) AudioClip::ReadHeadersAhead(folder);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + (ahead ? ", headers read ahead" : ""));
      auto clip = Resources::Load<AudioClip>(c.path);
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->name(), c.name);
      EXPECT_EQ(clip->channels(), c.channels);
      EXPECT_EQ(clip->frequency(), c.frequency);
      EXPECT_EQ(clip->samples(), static_cast<int64_t>(c.seconds * c.frequency + 0.5));
      EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
      EXPECT_EQ(clip->data().size(), static_cast<size_t>(clip->samples() * c.channels));
    }
  }
}

TEST_F(ClipTest, WavSamplesSurviveTheRoundTrip) {
  auto tone = Tone("t", 0.01, 0.5f);
  WriteSound("Sounds/t.wav", *tone);
  auto clip = Resources::Load<AudioClip>("Sounds/t");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->data(), tone->data());
}

TEST_F(ClipTest, MissingAndBrokenFilesGiveNoClipAndALogLine) {
  LogCapture log;
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/snd_nothing"));
  EXPECT_TRUE(log.Contains("snd_nothing"));

  std::ofstream(scratch_ / "Resources" / "Sounds" / "snd_broken.wav") << "not a sound";
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/snd_broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "snd_broken.wav"));
  // The same when its header was read ahead.
  log.Clear();
  Resources::ClearCache();
  AudioClip::ReadHeadersAhead("Sounds");
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/snd_broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "snd_broken.wav"));
}

TEST_F(ClipTest, LoadAllListsAFolder) {
  WriteSound("Sounds/b.wav", *Tone("b", 0.01));
  WriteSound("Sounds/a.ogg", *Tone("a", 0.01), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  auto all = Resources::LoadAll<AudioClip>("Sounds");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, "a");
  EXPECT_EQ(all[1].second->name(), "b");
}

TEST_F(ClipTest, LoadsTheGamesMusicByAPathWithSpaces) {
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  if (!Resources::Resolve("Music/Upbeat Casual Loop", {".ogg"})) GTEST_SKIP() << "the music is not in the tree";
  auto clip = Resources::Load<AudioClip>("Music/Upbeat Casual Loop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Upbeat Casual Loop");
  EXPECT_GT(clip->length(), 1.f);
  EXPECT_GE(clip->frequency(), 22050);
}

TEST_F(ClipTest, AnOddValueCountDropsThePartialFrame) {
  AudioClip clip("odd", 2, 44100, std::vector<int16_t>(5, 1));
  EXPECT_EQ(clip.samples(), 2);
  EXPECT_EQ(clip.data().size(), 4u);
}

}  // namespace
}  // namespace bq::test
