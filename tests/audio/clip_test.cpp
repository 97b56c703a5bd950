/*
 * Checks what an audio clip holds after loading, and what happens when its file is missing, broken
 * or changed. Most tests write generated tones into the fixture's scratch Resources folder and
 * load them back by a path without extension. Loaded clips are cached, so a test that needs the
 * disk consulted again must call Resources::ClearCache first. Headers are remembered apart from
 * that cache, and two tests compare loading with and without a header read beforehand.
 */
#include "tests/audio/audio_fixture.h"

namespace bq::test {
namespace {

class ClipTest : public AudioTest {};

// One row describes both the tone to write and the clip expected back. The file keeps its
// extension for writing, while the path leaves it out for loading.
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
  // Written once, before both passes, so the passes differ only in how the headers are read.
  for (const auto& c : cases) WriteSound(c.file, *Tone("x", c.seconds, 0.25f, c.channels, c.frequency), c.format);
  // The same whether the headers are read as each clip loads or ahead on workers.
  for (bool ahead : {false, true}) {
    // Otherwise the second pass could be handed the clips of the first and test nothing new.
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
      // Rounds as Tone does, so a product just under a whole number does not lose a frame. The
      // wide clip has 0.5 * 22050 = 11025 frames and, being stereo, 22050 values in its data.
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
  // Exact equality is fair only because the tone is written as 16-bit PCM; Vorbis is lossy and
  // would alter the samples.
  EXPECT_EQ(clip->data(), tone->data());
}

TEST_F(ClipTest, MissingAndBrokenFilesGiveNoClipAndALogLine) {
  LogCapture log;
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/snd_nothing"));
  EXPECT_TRUE(log.Contains("snd_nothing"));

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(scratch_ / "Resources" / "Sounds" / "snd_broken.wav") << "not a sound";
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/snd_broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "snd_broken.wav"));
  // The same when its header was read ahead.
  log.Clear();
  Resources::ClearCache();
  AudioClip::ReadHeadersAhead("Sounds");
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/snd_broken"));
  // The log was emptied above, so the error from the first attempt cannot satisfy this check.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "snd_broken.wav"));
}

// A file loaded again is not opened again for its header, unless it has
// changed since: rewritten longer, or stereo at the same size with a new time.
TEST_F(ClipTest, AFileChangedSinceItsLastLoadIsReadAgain) {
  const std::filesystem::path file = scratch_ / "Resources" / "Music" / "track.wav";
  struct Version {
    const char* what;
    int channels;
    double seconds;
    bool newTime;  // set the file's time a minute on (a rewrite in the same tick would keep it)
  };
  // In 16-bit samples the first version takes 44100 bytes and the other three 88200 each. Size
  // alone therefore reveals the second version, but the last two can be told from their
  // predecessors only by the file's time.
  const Version versions[] = {{"first", 1, 0.5, false}, {"rewritten longer", 1, 1.0, false},
                              {"stereo, the same size", 2, 0.5, true}, {"mono again", 1, 1.0, true}};
  auto when = std::filesystem::file_time_type::clock::now();
  for (const Version& v : versions) {
    SCOPED_TRACE(v.what);
    WriteSound("Music/track.wav", *Tone("x", v.seconds, 0.25f, v.channels));
    // Set after writing, since the write stamps its own time. The += moves the clock on before
    // use, so the two marked versions get different times.
    if (v.newTime) std::filesystem::last_write_time(file, when += std::chrono::minutes(1));
    for (int load = 0; load < 2; ++load) {  // the second load uses the header kept from the first
      Resources::ClearCache();
      auto clip = Resources::Load<AudioClip>("Music/track");
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->channels(), v.channels);
      EXPECT_EQ(clip->samples(), static_cast<int64_t>(v.seconds * 44100 + 0.5));
      EXPECT_EQ(clip->data().size(), static_cast<size_t>(clip->samples() * v.channels));
    }
  }
  // Gone: no clip, whatever was known of it.
  std::filesystem::remove(file);
  // Without this the cached clip could still be returned although its file is gone.
  Resources::ClearCache();
  LogCapture log;
  EXPECT_FALSE(Resources::Load<AudioClip>("Music/track"));
  EXPECT_TRUE(log.Contains("track"));
}

TEST_F(ClipTest, LoadAllListsAFolder) {
  WriteSound("Sounds/b.wav", *Tone("b", 0.01));
  WriteSound("Sounds/a.ogg", *Tone("a", 0.01), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  // Written b first and in two formats, yet expected in name order, with keys that carry no
  // extension.
  auto all = Resources::LoadAll<AudioClip>("Sounds");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, "a");
  EXPECT_EQ(all[1].second->name(), "b");
}

TEST_F(ClipTest, LoadsTheGamesMusicByAPathWithSpaces) {
  // Leaves the scratch folder for the real assets; TearDown sets the root again in any case.
  Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  if (!Resources::Resolve("Music/Upbeat Casual Loop", {".ogg"})) GTEST_SKIP() << "the music is not in the tree";
  auto clip = Resources::Load<AudioClip>("Music/Upbeat Casual Loop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Upbeat Casual Loop");
  EXPECT_GT(clip->length(), 1.f);
  EXPECT_GE(clip->frequency(), 22050);
}

TEST_F(ClipTest, AnOddValueCountDropsThePartialFrame) {
  // Five values over two channels make two whole frames, so the fifth value is dropped and four
  // remain.
  AudioClip clip("odd", 2, 44100, std::vector<int16_t>(5, 1));
  EXPECT_EQ(clip.samples(), 2);
  EXPECT_EQ(clip.data().size(), 4u);
}

}  // namespace
}  // namespace bq::test
