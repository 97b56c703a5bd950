/*
 * Renders one-shot effects by adding layers into a single mono buffer. RenderRaw walks every note
 * of every layer and passes it to MixNoteLayer, which plays an instrument patch, or to
 * MixSweptLayer, which runs a gliding oscillator or FM pair. Both grow the buffer when a note
 * reaches past its end. Reverb and DC removal then act on the sum, and Render trims, fades and
 * scales the result to the wanted peak.
 */
#include "tools/synth/src/sound_effect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/synth/src/effects.h"
#include "tools/synth/src/theory.h"

namespace synth {

EffectLayer EffectLayer::FromJson(const nlohmann::json& j) {
    EffectLayer l;
    const std::string type = j.value("type", "tone");
    if (type == "tone") l.type = Type::Tone;
    else if (type == "fm") l.type = Type::Fm;
    else if (type == "noise") l.type = Type::Noise;
    else if (type == "note") l.type = Type::Note;
    else throw std::runtime_error("unknown layer type: " + type);
    l.wave = ParseWave(j.value("wave", l.type == Type::Noise ? "noise" : "sine"));
    l.start = j.value("start", l.start);
    l.length = j.value("length", l.length);
    l.attack = j.value("attack", l.attack);
    l.hold = j.value("hold", l.hold);
    l.decay = j.value("decay", l.decay);
    l.f0 = j.value("f0", l.f0);
    // Defaults to the f0 just read, so a layer without f1 keeps a steady pitch. The same holds for
    // cut1 and cut0 below.
    l.f1 = j.value("f1", l.f0);
    l.sweep = j.value("sweep", l.sweep);
    l.fmRatio = j.value("fmRatio", l.fmRatio);
    l.fmIndex = j.value("fmIndex", l.fmIndex);
    l.fmDecay = j.value("fmDecay", l.fmDecay);
    l.vibratoRate = j.value("vibratoRate", l.vibratoRate);
    l.vibratoDepth = j.value("vibratoDepth", l.vibratoDepth);
    // The cutoff keys and q are read only when "filter" is present.
    if (j.contains("filter")) {
        l.filtered = true;
        l.filterMode = ParseFilterMode(j.at("filter").get<std::string>());
        l.cut0 = j.value("cut0", l.cut0);
        l.cut1 = j.value("cut1", l.cut0);
        l.cutSweep = j.value("cutSweep", l.cutSweep);
        l.q = j.value("q", l.q);
    }
    l.gain = j.value("gain", l.gain);
    if (j.contains("patch")) l.patch = Patch::FromJson(j.at("patch"));
    if (j.contains("notes")) {
        for (const auto& n : j.at("notes")) {
            const double at = n.at(0).get<double>();
            // The meaning depends on the layer: a MIDI number for note layers, a shift in
            // semitones from f0 for the others. With f0 at 440, a named note of 880 Hz becomes 12.
            // This is why f0 has to be read before the notes.
            double pitch = 0.0;
            if (n.at(1).is_string()) {
                const int midi = ParseNote(n.at(1).get<std::string>());
                // Tones take the note as their start pitch; notes play it.
                pitch = l.type == Type::Note ? midi : 12.0 * std::log2(MidiToHz(midi) / l.f0);
            } else {
                pitch = n.at(1).get<double>();
            }
            l.notes.emplace_back(at, pitch);
        }
    }
    // A layer without notes still sounds once: at MIDI 60 for a note layer, unshifted for the
    // others.
    if (l.notes.empty()) l.notes.emplace_back(0.0, l.type == Type::Note ? 60.0 : 0.0);
    return l;
}

SoundEffect SoundEffect::FromJson(const std::string& name, const nlohmann::json& j) {
    SoundEffect e;
    e.name = name;
    for (const auto& layer : j.at("layers")) e.layers.push_back(EffectLayer::FromJson(layer));
    e.peakDb = j.value("peakDb", e.peakDb);
    e.reverbMix = j.value("reverb", e.reverbMix);
    e.reverbRoom = j.value("room", e.reverbRoom);
    e.seed = j.value("seed", e.seed);
    return e;
}

namespace {

void MixSweptLayer(const EffectLayer& l, double start, double semitones, std::uint64_t seed, Buffer& out) {
    // Twelve semitones give 2. The filter cutoffs are multiplied by it as well, so a shifted copy
    // keeps its tone colour.
    const double shift = std::pow(2.0, semitones / 12.0);
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(l.length * kSampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    Oscillator osc(l.wave, 0.5, seed, 0.0);
    Svf filter(l.filterMode);
    double carrier = 0.0;
    double modulator = 0.0;
    // A negative sweep time means that the glide lasts for the whole layer.
    const double sweep = l.sweep < 0.0 ? l.length : l.sweep;
    const double cutSweep = l.cutSweep < 0.0 ? l.length : l.cutSweep;
    // The decay may still be audible when the layer ends, so the last 10 ms fade out to avoid a
    // click. A layer of 20 ms uses a quarter of its length, 5 ms.
    const double fade = std::min(0.01, l.length * 0.25);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double f = Glide(l.f0, l.f1, sweep, t) * shift;
        if (l.vibratoDepth > 0.0) f *= std::pow(2.0, l.vibratoDepth * std::sin(2.0 * kPi * l.vibratoRate * t) / 1200.0);
        double x = 0.0;
        if (l.type == EffectLayer::Type::Fm) {
            const double index = l.fmIndex * std::exp(-t / l.fmDecay);
            x = std::sin(2.0 * kPi * carrier + index * std::sin(2.0 * kPi * modulator));
            carrier += f / kSampleRate;
            modulator += f * l.fmRatio / kSampleRate;
            carrier -= std::floor(carrier);
            modulator -= std::floor(modulator);
        } else {
            x = osc.Next(f);
        }
        if (l.filtered) x = filter.Process(x, Glide(l.cut0, l.cut1, cutSweep, t) * shift, l.q);
        // A linear rise, a flat hold, then an exponential fall. With attack 0.01, hold 0.05 and
        // decay 0.1 the level at 0.16 s is about 0.37. An attack of 0 skips the division.
        double env = t < l.attack ? t / l.attack : 1.0;
        if (t > l.attack + l.hold) env = std::exp(-(t - l.attack - l.hold) / l.decay);
        const double tail = l.length - t;
        if (tail < fade) env *= tail / fade;
        out[first + n] += static_cast<float>(x * env * l.gain);
    }
}

// The layer's length is the gate, so the patch's release rings on after it. The envelope and
// filter come from the patch; the layer's own are not used here.
void MixNoteLayer(const EffectLayer& l, double start, double midi, std::uint64_t seed, Buffer& out) {
    const Buffer note = RenderNote(l.patch, midi, l.length, 1.0, seed);
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    if (out.size() < first + note.size()) out.resize(first + note.size(), 0.0f);
    for (std::size_t n = 0; n < note.size(); ++n) out[first + n] += note[n] * static_cast<float>(l.gain);
}

}  // namespace

Buffer SoundEffect::RenderRaw() const {
    Buffer out;
    std::uint64_t seedCounter = seed;
    for (const EffectLayer& l : layers) {
        for (const auto& [at, pitch] : l.notes) {
            // Gives each note its own seed. Adding a note to an early layer therefore changes the
            // seeds of all later ones.
            ++seedCounter;
            if (l.type == EffectLayer::Type::Note) MixNoteLayer(l, l.start + at, pitch, seedCounter, out);
            else MixSweptLayer(l, l.start + at, pitch, seedCounter, out);
        }
    }
    if (reverbMix > 0.0) {
        // Room tail: let it ring out for up to two seconds past the dry sound.
        out.resize(out.size() + static_cast<std::size_t>(2.0 * kSampleRate), 0.0f);
        Reverb room(reverbRoom, 0.4);
        for (float& s : out) {
            double l = 0.0;
            double r = 0.0;
            room.Process(s, s, l, r);
            // The mono input feeds both sides of the reverb, and its two outputs are summed back
            // to mono on top of the dry sound.
            s = static_cast<float>(s + reverbMix * 1.5 * (l + r));
        }
    }
    DcBlocker dc(20.0);
    for (float& s : out) s = static_cast<float>(dc.Process(s));
    return out;
}

Buffer SoundEffect::Render() const {
    Buffer out = RenderRaw();
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // Also guards the division by peak below, and catches an effect with no samples at all.
    if (peak <= 0.0f) throw std::runtime_error("silent effect: " + name);
    // Trim the tail once it stays below -60 dB of the peak, then fade the last 20 ms.
    std::size_t end = out.size();
    while (end > 0 && std::abs(out[end - 1]) < peak * 1e-3f) --end;
    // At least 64 samples remain; a shorter sound is padded with zeros.
    out.resize(std::max<std::size_t>(end, 64));
    // A very short sound fades over its last quarter instead, 16 samples out of 64. The final
    // sample is multiplied by 0.
    const std::size_t fade = std::min<std::size_t>(out.size() / 4, static_cast<std::size_t>(0.02 * kSampleRate));
    for (std::size_t n = 0; n < fade; ++n) out[out.size() - 1 - n] *= static_cast<float>(n) / fade;
    const float gain = static_cast<float>(DbToGain(peakDb)) / peak;
    for (float& s : out) s *= gain;
    return out;
}

}  // namespace synth
