// A short sound effect built from layers: swept tones, filtered noise and
// patch notes, each with its own envelope, summed and finished with a room.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "tools/synth/src/dsp.h"
#include "tools/synth/src/patch.h"

namespace synth {

/// One layer of a recipe. Times are seconds from the start of the effect.
struct EffectLayer {
    enum class Type { Tone, Fm, Noise, Note };
    Type type = Type::Tone;
    Wave wave = Wave::Sine;
    double start = 0.0;
    double length = 0.3;        ///< seconds until the layer is cut (with a short fade)
    double attack = 0.002;
    double hold = 0.0;
    double decay = 0.1;         ///< exponential decay time constant after attack + hold
    double f0 = 440.0;          ///< start frequency (tone, fm)
    double f1 = 440.0;          ///< end frequency of the exponential sweep
    double sweep = -1.0;        ///< sweep duration; -1 = the layer's length
    double fmRatio = 2.0;
    double fmIndex = 0.0;
    double fmDecay = 0.1;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  ///< cents
    bool filtered = false;
    Svf::Mode filterMode = Svf::Mode::Low;
    double cut0 = 2000.0;
    double cut1 = 2000.0;
    double cutSweep = -1.0;
    double q = 0.0;
    double gain = 1.0;
    Patch patch;                ///< for Note layers
    /// Repeats of the layer: start offset and transposition in semitones for
    /// tone/fm, or a MIDI note for Note layers.
    std::vector<std::pair<double, double>> notes;

    static EffectLayer FromJson(const nlohmann::json& j);
};

struct SoundEffect {
    std::string name;
    std::vector<EffectLayer> layers;
    double peakDb = -3.0;
    double reverbMix = 0.0;
    double reverbRoom = 0.5;
    std::uint64_t seed = 1;

    static SoundEffect FromJson(const std::string& name, const nlohmann::json& j);
    /// Renders the effect mono, normalised to `peakDb`, trailing silence trimmed.
    Buffer Render() const;
    /// Renders without normalising (used for drum hits inside songs).
    Buffer RenderRaw() const;
};

}  // namespace synth
