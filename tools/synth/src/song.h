// A looping song: a chord progression, instrument patches, drum hits and a
// handful of tracks that turn patterns into notes. Rendered so that the last
// sample continues straight into the first.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/synth/src/dsp.h"
#include "tools/synth/src/patch.h"
#include "tools/synth/src/sound_effect.h"
#include "tools/synth/src/theory.h"

namespace synth {

/// One part of the arrangement. `type` decides how `pattern` / `notes` read:
///  melody: space-separated tokens per grid step: a note ("E5"), "-" to hold,
///          "." for a rest, "|" marks bars and is checked against the grid.
///  chords: one char per step: "x" strike, "o" soft strike, "u" soft upstroke,
///          "-" hold, "." rest.
///  arp:    digits index the voiced chord from the bottom (past the top wraps
///          up an octave), "-" holds, "." rests.
///  bass:   "R" bass note, "5" fifth, "8" octave, "3" third, "7" seventh,
///          "-" hold, "." rest.
///  drum:   "x" hit, "o" soft hit, "." rest, playing kit hit `hit`.
/// Patterns are one bar long; a list of patterns is cycled bar by bar.
struct Track {
    std::string name;
    std::string type;
    std::string patch;
    std::string hit;
    int grid = 2;                       ///< steps per beat
    std::vector<std::string> patterns;
    std::string notes;
    int low = 48;
    int high = 72;
    int voices = 4;
    int transpose = 0;
    double gate = 0.92;                 ///< fraction of the held length that sounds
    double strum = 0.0;                 ///< seconds between strings of a strum
    double gain = 1.0;
    double pan = 0.0;                   ///< -1 left .. 1 right
    double spread = 0.0;                ///< chord and arp notes fan out this far from `pan`, low left, high right
    double reverb = 0.0;                ///< send level
    double delay = 0.0;                 ///< send level
    double swing = 0.0;                 ///< fraction of a step that off-steps are late
    double humanize = 0.0;              ///< random velocity spread
    std::vector<std::pair<int, int>> bars;  ///< [first, end) bar ranges where it plays; empty = all
};

class Song {
public:
    /// `sharedKit` holds drum hits every song may use; a song's own "kit" adds to or replaces them.
    static Song FromJson(const nlohmann::json& j, const nlohmann::json& sharedKit);

    const std::string& Title() const { return title_; }
    /// Interleaved stereo, exactly one loop long. When `levels` is given it
    /// receives each track's rough loudness (dB, before mastering) for mixing.
    std::vector<float> RenderLoop(std::vector<std::pair<std::string, double>>* levels = nullptr) const;
    double LoopSeconds() const;

private:
    struct Event {
        std::size_t at;      ///< sample position within one pass
        Buffer sound;
        const Track* track;
        double pan = 0.0;    ///< offset from the track's pan
    };
    std::size_t LoopSamples() const;
    double StepSeconds(const Track& t) const { return 60.0 / bpm_ / t.grid; }
    bool Plays(const Track& t, int bar) const;
    void AddMelody(const Track& t, std::size_t index, std::vector<Event>& out) const;
    void AddPatterned(const Track& t, std::size_t index, std::vector<Event>& out) const;
    const Chord& ChordAt(double beat) const;

    std::string title_;
    double bpm_ = 120.0;
    int beatsPerBar_ = 4;
    std::uint64_t seed_ = 1;
    std::vector<std::pair<double, Chord>> chords_;  ///< start beat, chord
    int bars_ = 0;
    std::map<std::string, Patch> patches_;
    std::map<std::string, SoundEffect> kit_;
    std::vector<Track> tracks_;
    double reverbRoom_ = 0.6;
    double reverbDamp_ = 0.4;
    double reverbReturn_ = 0.3;
    double delayBeats_ = 0.75;
    double delayFeedback_ = 0.35;
    double delayTone_ = 3500.0;
    double delayReturn_ = 0.4;
    double rmsDb_ = -17.0;
    double ceilingDb_ = -1.0;
};

}  // namespace synth
