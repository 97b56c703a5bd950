// The synthesizer behind the audio assets: note names, chord symbols, voice
// leading, and the two promises the music relies on: the same score renders
// the same samples, and a loop's end rings on into its start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/synth/src/song.h"
#include "tools/synth/src/sound_effect.h"
#include "tools/synth/src/theory.h"

namespace {

TEST(SynthTheory, ParsesNoteNames) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"C#-1", 1}, {"Cb5", 71}, {"B#3", 60}, {"E2", 40}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(synth::ParseNote(name), midi) << name;
    for (const char* bad : {"H4", "C", "", "x5"}) EXPECT_ANY_THROW(synth::ParseNote(bad)) << bad;
}

TEST(SynthTheory, ParsesChordSymbols) {
    const synth::Chord slash = synth::Chord::Parse("G/B");
    EXPECT_EQ(slash.root, 7);
    EXPECT_EQ(slash.bass, 11);
    EXPECT_EQ(slash.intervals, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(synth::Chord::Parse("Bbmaj7").intervals, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_EQ(synth::Chord::Parse("A7sus4").root, 9);
    // Four voices for a five-tone chord leave out the fifth.
    EXPECT_EQ(synth::Chord::Parse("Dm9").PitchClasses(4), (std::vector<int>{2, 5, 0, 4}));
    EXPECT_ANY_THROW(synth::Chord::Parse("Cxyz"));
}

TEST(SynthTheory, VoicesStayInRangeMoveLittleAndAvoidSemitoneRubs) {
    synth::Voicer voicer(53, 74, 4);
    std::vector<int> previous;
    for (const char* symbol : {"F", "C/E", "Dm", "Bbmaj7", "Gm7", "C7", "Fmaj7", "Dm9", "A7sus4", "A7"}) {
        const synth::Chord chord = synth::Chord::Parse(symbol);
        const std::vector<int> v = voicer.Next(chord);
        ASSERT_FALSE(v.empty()) << symbol;
        EXPECT_GE(v.front(), 53) << symbol;
        EXPECT_LE(v.back(), 74) << symbol;
        std::vector<int> pcs;
        for (int n : v) pcs.push_back(n % 12);
        std::vector<int> wanted = chord.PitchClasses(4);
        std::sort(pcs.begin(), pcs.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(pcs, wanted) << symbol;
        for (std::size_t a = 0; a < v.size(); ++a) {
            for (std::size_t b = a + 1; b < v.size(); ++b) EXPECT_NE((v[b] - v[a]) % 12, 1) << symbol;
        }
        if (previous.size() == v.size()) {
            int motion = 0;
            for (std::size_t k = 0; k < v.size(); ++k) motion += std::abs(v[k] - previous[k]);
            EXPECT_LE(motion, 10) << symbol;
        }
        previous = v;
    }
}

// One bar of a single long bell note struck on the last eighth: its ring must
// wrap around into the start of the loop.
nlohmann::json TinySong() {
    return nlohmann::json::parse(R"({
      "title": "Tiny", "bpm": 120, "seed": 9, "chords": ["C"],
      "patches": {"bell": {"kind": "fm", "fmRatio": 3.5, "fmIndex": 1.0, "attack": 0.002, "decay": 0.8, "sustain": 0.0, "release": 0.6}},
      "tracks": [{"name": "bell", "type": "melody", "patch": "bell", "grid": 2, "notes": ". . . . . . . C5", "reverb": 0.3}],
      "effects": {"rmsDb": -20, "ceilingDb": -1}
    })");
}

TEST(SynthSong, RendersExactlyOneLoopTheSameEveryTime) {
    const synth::Song song = synth::Song::FromJson(TinySong(), nlohmann::json::object());
    const std::vector<float> first = song.RenderLoop();
    const std::vector<float> second = song.RenderLoop();
    EXPECT_EQ(first.size(), static_cast<std::size_t>(2 * 2.0 * 44100));  // stereo, one 2 s bar
    EXPECT_EQ(first, second);
}

TEST(SynthSong, NoteStruckAtTheEndRingsIntoTheStart) {
    const synth::Song song = synth::Song::FromJson(TinySong(), nlohmann::json::object());
    const std::vector<float> loop = song.RenderLoop();
    float startLevel = 0.0f;
    for (std::size_t n = 0; n < 2 * 2205; ++n) startLevel = std::max(startLevel, std::abs(loop[n]));
    EXPECT_GT(startLevel, 0.05f);  // the tail of the last note, not silence
    // Across the join the waveform steps no further than it does elsewhere.
    float largestStep = 0.0f;
    for (std::size_t n = 2; n < loop.size(); n += 2) largestStep = std::max(largestStep, std::abs(loop[n] - loop[n - 2]));
    EXPECT_LE(std::abs(loop[0] - loop[loop.size() - 2]), largestStep);
}

TEST(SynthSong, RejectsPatternsThatAreNotOneBar) {
    nlohmann::json j = TinySong();
    j["tracks"][0]["notes"] = ". . . C5 | . . . |";
    EXPECT_ANY_THROW(synth::Song::FromJson(j, nlohmann::json::object()).RenderLoop());
    j["tracks"][0]["patch"] = "missing";
    EXPECT_ANY_THROW(synth::Song::FromJson(j, nlohmann::json::object()));
}

TEST(SynthEffect, NormalisesToItsPeakAndIsRepeatable) {
    const nlohmann::json recipe = nlohmann::json::parse(R"({"peakDb": -6, "seed": 3, "layers": [
      {"type": "noise", "length": 0.2, "decay": 0.05, "filter": "bp", "cut0": 2000, "q": 0.4},
      {"type": "tone", "wave": "saw", "length": 0.3, "decay": 0.1, "f0": 300, "f1": 150}]})");
    const synth::Buffer a = synth::SoundEffect::FromJson("t", recipe).Render();
    const synth::Buffer b = synth::SoundEffect::FromJson("t", recipe).Render();
    EXPECT_EQ(a, b);
    float peak = 0.0f;
    for (float s : a) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, std::pow(10.0f, -6.0f / 20.0f), 1e-4f);
    EXPECT_FLOAT_EQ(a.back(), 0.0f);  // faded out, no click at the end
}

}  // namespace
