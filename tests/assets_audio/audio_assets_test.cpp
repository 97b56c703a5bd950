// Every sound and music file the game asks for by name exists under
// assets/Resources, decodes with libsndfile, is not empty and is not clipped;
// music loops are stereo, 30-60 s long and join end-to-start without a jump.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One frame holds one sample per channel, so 88200 samples in stereo are 44100 frames. Before
// anything is decoded channels is 0, and Frames gives 0 instead of dividing by it.
struct Decoded {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved
    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Returns false only when the file cannot be opened. The buffer is sized from the header and then
// cut to the frames really read, so a truncated file shows up as too short and is not padded with
// silence.
bool Decode(const std::string& path, Decoded& out) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return false;
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    out.samples.assign(static_cast<std::size_t>(info.frames) * info.channels, 0.0f);
    const sf_count_t read = sf_readf_float(file, out.samples.data(), info.frames);
    sf_close(file);
    out.samples.resize(static_cast<std::size_t>(read) * info.channels);
    return true;
}

float Peak(const Decoded& d) {
    float peak = 0.0f;
    for (float s : d.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Decibels become an amplitude through 10^(dB/20), which gives about 0.944 here, a little under
// full scale.
const float kClip = std::pow(10.0f, -0.5f / 20.0f);  // -0.5 dBFS

std::string Asset(const std::string& relative) { return std::string(BRISQUEL_SOURCE_ASSETS) + "/Resources/" + relative; }

// The parameter is the bare file name; the test adds the folder and the extension. Both suites
// below run the same checks on their own lists.
class SoundFile : public testing::TestWithParam<const char*> {};

TEST_P(SoundFile, DecodesMonoUnclippedAndNotEmpty) {
    Decoded d;
    // After a failed open there is no handle to ask, so passing null fetches the library's error
    // for the last open.
    ASSERT_TRUE(Decode(Asset(std::string("Sounds/") + GetParam() + ".ogg"), d)) << sf_strerror(nullptr);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.sampleRate, 44100);
    // At 44100 Hz this is about 23 ms. The peak check that follows catches a file that is long
    // enough but practically silent.
    EXPECT_GT(d.Frames(), 1000u);
    EXPECT_GT(Peak(d), 0.1f);
    EXPECT_LT(Peak(d), kClip);
}

INSTANTIATE_TEST_SUITE_P(
    Pooled, SoundFile,
    testing::Values("snd_break", "snd_bigSwitch", "snd_breakGlass", "snd_destroyBox", "snd_destroyGlass", "snd_explosion",
                    "snd_explosionBig", "snd_hitZombie", "snd_levelComplete", "snd_movingPlatform", "snd_pop",
                    "snd_portal_enter", "snd_portal_exit", "snd_showAskShare", "snd_showButton", "snd_showHideDialog",
                    "snd_showStar", "snd_star_1", "snd_star_2", "snd_star_3"));
INSTANTIATE_TEST_SUITE_P(OnDemand, SoundFile, testing::Values("snd_clickButton", "snd_endingTextPop"));

class MusicFile : public testing::TestWithParam<const char*> {};

TEST_P(MusicFile, IsAStereoLoopThatJoinsSmoothly) {
    Decoded d;
    ASSERT_TRUE(Decode(Asset(std::string("Music/") + GetParam() + ".ogg"), d)) << sf_strerror(nullptr);
    // This stops the test on a mismatch, because the join check below indexes the samples as
    // stereo pairs.
    ASSERT_EQ(d.channels, 2);
    EXPECT_EQ(d.sampleRate, 44100);
    const double seconds = static_cast<double>(d.Frames()) / d.sampleRate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    EXPECT_LT(Peak(d), kClip);
    // The step from the last frame to the first must look like any other step
    // near the join; a click would be far larger than its neighbours.
    const std::size_t frames = d.Frames();
    for (int c = 0; c < 2; ++c) {
        // Reads one channel of the interleaved samples, wrapping past the end: at(frames) is the
        // first frame again.
        auto at = [&](std::size_t f) { return d.samples[(f % frames) * 2 + c]; };
        float largest = 0.0f;
        // 441 frames are 10 ms at 44100 Hz. The loop ends before the last frame, so the step
        // across the join is left out of the maximum that it is measured against.
        for (std::size_t f = frames - 441; f < frames - 1; ++f) largest = std::max(largest, std::abs(at(f + 1) - at(f)));
        for (std::size_t f = 0; f < 441; ++f) largest = std::max(largest, std::abs(at(f + 1) - at(f)));
        // The floor of 0.001 keeps a join in near silence from failing when its neighbouring steps
        // are almost zero.
        EXPECT_LE(std::abs(at(0) - at(frames - 1)), std::max(largest, 1e-3f)) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicFile,
                         testing::Values("Upbeat Casual Loop", "Tutorial Music MSTR Full Track", "Upbeat ukelele - 2.25",
                                         "Zorvan - Super Happy theme", "Ending Theme"));

}  // namespace
