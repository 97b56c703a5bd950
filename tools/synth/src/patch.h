// An instrument patch: how one note of a melodic instrument sounds.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "tools/synth/src/dsp.h"

namespace synth {

/// One note-playing instrument. `kind` selects the voice model:
/// "osc" (detuned band-limited oscillators through a filter), "fm" (two
/// operator phase modulation: bells, mallets, electric piano) or "pluck"
/// (Karplus-Strong string: ukulele, guitar, harp).
struct Patch {
    enum class Kind { Osc, Fm, Pluck };
    Kind kind = Kind::Osc;
    Wave wave = Wave::Saw;
    int voices = 1;            ///< unison oscillators
    double detune = 0.0;       ///< cents between the outermost unison voices
    double pulseWidth = 0.5;   ///< duty cycle of the square wave
    double sub = 0.0;          ///< level of a sine one octave below
    double fmRatio = 1.0;      ///< modulator frequency / carrier frequency
    double fmIndex = 0.0;      ///< peak modulation index (radians)
    double fmDecay = 0.5;      ///< seconds for the index to fall by 1/e
    double fmSustain = 0.0;    ///< fraction of the index that stays
    double pluckDamp = 0.996;  ///< string loop gain per period
    double pluckBright = 0.6;  ///< 0 = dull pick, 1 = bright pick
    Adsr env;
    double cutoff = 18000.0;   ///< lowpass cutoff in Hz at velocity 1
    double keytrack = 0.0;     ///< 1 = cutoff follows the note exactly
    double envCutoff = 0.0;    ///< Hz added by the filter envelope at its peak
    double filterDecay = 0.3;  ///< seconds for the filter envelope to fall by 1/e
    double resonance = 0.0;
    double vibratoRate = 5.0;  ///< Hz
    double vibratoDepth = 0.0; ///< cents
    double vibratoDelay = 0.3; ///< seconds before vibrato fades in
    double gain = 1.0;

    static Patch FromJson(const nlohmann::json& j);
};

/// Renders one note (mono) of `gate` seconds plus its release tail.
Buffer RenderNote(const Patch& patch, double midi, double gate, double velocity, std::uint64_t seed);

}  // namespace synth
