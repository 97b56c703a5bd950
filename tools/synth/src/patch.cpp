/*
 * Builds an instrument from JSON and renders single notes with it. RenderNote fixes the buffer
 * length from gate and release, then makes each sample in a set order: vibrato, voice model, sub
 * sine, lowpass, envelope and level. A plucked string differs at the start, since PluckString
 * fills the whole buffer first and the loop reads each sample back before overwriting it.
 * Randomness comes from the seed passed in.
 */
#include "tools/synth/src/patch.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace synth {

Patch Patch::FromJson(const nlohmann::json& j) {
    Patch p;
    const std::string kind = j.value("kind", "osc");
    if (kind == "osc") p.kind = Kind::Osc;
    else if (kind == "fm") p.kind = Kind::Fm;
    else if (kind == "pluck") p.kind = Kind::Pluck;
    else throw std::runtime_error("unknown patch kind: " + kind);
    p.wave = ParseWave(j.value("wave", "saw"));
    // At least one voice is forced because RenderNote divides by the square root of the count.
    p.voices = std::max(1, j.value("voices", p.voices));
    p.detune = j.value("detune", p.detune);
    p.pulseWidth = j.value("pulseWidth", p.pulseWidth);
    p.sub = j.value("sub", p.sub);
    p.fmRatio = j.value("fmRatio", p.fmRatio);
    p.fmIndex = j.value("fmIndex", p.fmIndex);
    p.fmDecay = j.value("fmDecay", p.fmDecay);
    p.fmSustain = j.value("fmSustain", p.fmSustain);
    p.pluckDamp = j.value("pluckDamp", p.pluckDamp);
    p.pluckBright = j.value("pluckBright", p.pluckBright);
    p.env.attack = j.value("attack", p.env.attack);
    p.env.decay = j.value("decay", p.env.decay);
    p.env.sustain = j.value("sustain", p.env.sustain);
    p.env.release = j.value("release", p.env.release);
    p.cutoff = j.value("cutoff", p.cutoff);
    p.keytrack = j.value("keytrack", p.keytrack);
    p.envCutoff = j.value("envCutoff", p.envCutoff);
    p.filterDecay = j.value("filterDecay", p.filterDecay);
    p.resonance = j.value("resonance", p.resonance);
    p.vibratoRate = j.value("vibratoRate", p.vibratoRate);
    p.vibratoDepth = j.value("vibratoDepth", p.vibratoDepth);
    p.vibratoDelay = j.value("vibratoDelay", p.vibratoDelay);
    p.gain = j.value("gain", p.gain);
    return p;
}

namespace {

// Karplus-Strong string. The loop averages two neighbours, which delays by
// half a sample, so the fractional delay is shortened by that half.
Buffer PluckString(const Patch& p, double freq, std::size_t length, Rng& rng) {
    // For a note whose wave is 100 samples long, period is 99.5 and size 103. With w at 0 the read
    // position is 3.5, halfway between the values written 100 and 99 samples ago. The spare cells
    // keep size above period, so the position stays positive before the cast to an unsigned type.
    const double period = kSampleRate / freq - 0.5;
    const std::size_t size = static_cast<std::size_t>(period) + 4;
    std::vector<double> line(size, 0.0);
    const std::size_t burst = static_cast<std::size_t>(kSampleRate / freq);
    Buffer out(length, 0.0f);
    double pick = 0.0;
    double prev = 0.0;
    // Smoothing factor for the noise burst, from 0.15 (dull) to 0.95 (bright); a pluckBright of
    // 0.6 gives 0.63.
    const double pickCoef = 0.15 + 0.8 * std::clamp(p.pluckBright, 0.0, 1.0);
    std::size_t w = 0;
    for (std::size_t n = 0; n < length; ++n) {
        double excite = 0.0;
        if (n < burst) {
            pick += pickCoef * (rng.Bipolar() - pick);
            excite = pick;
        }
        const double readPos = static_cast<double>(w) + static_cast<double>(size) - period;
        const std::size_t i0 = static_cast<std::size_t>(readPos) % size;
        const double frac = readPos - std::floor(readPos);
        const double delayed = line[i0] * (1.0 - frac) + line[(i0 + 1) % size] * frac;
        // The burst excites the string for one period only; after that the loop feeds itself, and
        // a pluckDamp below 1 makes it die away.
        const double y = excite + p.pluckDamp * 0.5 * (delayed + prev);
        prev = delayed;
        line[w] = y;
        w = (w + 1) % size;
        out[n] = static_cast<float>(y);
    }
    return out;
}

}  // namespace

Buffer RenderNote(const Patch& p, double midi, double gate, double velocity, std::uint64_t seed) {
    const double freq = MidiToHz(midi);
    const std::size_t length = static_cast<std::size_t>((gate + p.env.release) * kSampleRate) + 1;
    Rng rng(seed);
    Buffer out(length, 0.0f);
    if (p.kind == Patch::Kind::Pluck) out = PluckString(p, freq, length, rng);

    std::vector<Oscillator> oscs;
    for (int v = 0; v < p.voices; ++v) oscs.emplace_back(p.wave, p.pulseWidth, seed + v, rng.Unit());
    Oscillator subOsc(Wave::Sine, 0.5, seed, 0.0);
    double carrier = 0.0;
    double modulator = 0.0;
    Svf filter(Svf::Mode::Low);
    // At keytrack 1 a note one octave above middle C doubles the cutoff, at 0.5 it raises it by
    // about 1.41, and at 0 the note has no effect.
    const double baseCutoff = p.cutoff * std::pow(freq / 261.63, p.keytrack);
    // Decide once per note so the filter never switches in mid-note (a click).
    const bool filtered = baseCutoff + p.envCutoff * velocity < 17000.0;
    for (std::size_t n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double vib = 0.0;
        if (p.vibratoDepth > 0.0) {
            const double fadeIn = std::clamp((t - p.vibratoDelay) / 0.4, 0.0, 1.0);
            vib = p.vibratoDepth * fadeIn * std::sin(2.0 * kPi * p.vibratoRate * t);
        }
        // Cents become a frequency ratio. A plucked string was rendered at the fixed freq, so
        // there vibrato reaches only the sub sine.
        const double f = freq * std::pow(2.0, vib / 1200.0);
        double x = 0.0;
        switch (p.kind) {
            case Patch::Kind::Osc:
                for (int v = 0; v < p.voices; ++v) {
                    // Runs from -0.5 to 0.5: three voices with a detune of 12 sit at -6, 0 and +6
                    // cents. A single voice stays in tune and avoids dividing by zero.
                    const double spread = p.voices > 1 ? (static_cast<double>(v) / (p.voices - 1) - 0.5) : 0.0;
                    x += oscs[v].Next(f * std::pow(2.0, spread * p.detune / 1200.0));
                }
                x /= std::sqrt(static_cast<double>(p.voices));
                break;
            case Patch::Kind::Fm: {
                // With fmIndex 4 and fmSustain 0.25 the index starts at 4, is about 2.1 after
                // fmDecay seconds and settles at 1.
                const double index = p.fmIndex * (p.fmSustain + (1.0 - p.fmSustain) * std::exp(-t / p.fmDecay));
                x = std::sin(2.0 * kPi * carrier + index * std::sin(2.0 * kPi * modulator));
                // Phases are counted in cycles and added up step by step, so a frequency moved by
                // vibrato causes no jump. Dropping whole cycles leaves the sine unchanged.
                carrier += f / kSampleRate;
                modulator += f * p.fmRatio / kSampleRate;
                carrier -= std::floor(carrier);
                modulator -= std::floor(modulator);
                break;
            }
            case Patch::Kind::Pluck:
                x = out[n];
                break;
        }
        if (p.sub > 0.0) x += p.sub * subOsc.Next(f * 0.5);
        const double cutoff = baseCutoff + p.envCutoff * velocity * std::exp(-t / p.filterDecay);
        if (filtered) x = filter.Process(x, cutoff, p.resonance);
        out[n] = static_cast<float>(x * p.env.Level(t, gate) * velocity * p.gain);
    }
    return out;
}

}  // namespace synth
