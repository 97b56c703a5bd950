/*
 * Supplies the sample-level sound sources, filter and curves of the synthesizer. Rng, Oscillator
 * and Svf carry state from call to call, so each voice or channel needs its own object and one
 * call per sample, in order. Adsr and the free functions depend only on their arguments and
 * settings.
 */
#include "tools/synth/src/dsp.h"

#include <algorithm>
#include <stdexcept>

namespace synth {

// xorshift never leaves a state of zero; the constant added in the constructor keeps seed 0 away
// from it.
std::uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is never
// reached.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Bipolar() { return Unit() * 2.0 - 1.0; }

Wave ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "tri" || name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square" || name == "pulse") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave: " + name);
}

namespace {

// Residual that turns a naive step into a band-limited one.
double PolyBlep(double t, double dt) {
    // Just after the step the residual runs from -1 to 0, just before it from 0 to 1. With dt
    // 0.01, t = 0.005 gives -0.25 and t = 0.995 gives 0.25. A dt of 0 enters neither branch, so
    // nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Next(double freq) {
    // Staying under half a cycle per sample keeps the two PolyBlep zones apart and lets one
    // subtraction wrap the phase.
    const double dt = std::clamp(freq / kSampleRate, 0.0, 0.49);
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0 * kPi * phase_);
            break;
        case Wave::Triangle:
            out = 1.0 - 4.0 * std::abs(phase_ - 0.5);
            break;
        case Wave::Saw:
            // The saw drops at the wrap, so the residual is subtracted.
            out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        // Two edges per cycle: the rise at phase 0 adds the residual, the fall at width_ subtracts
        // it, with the phase measured from that edge.
        case Wave::Square: {
            out = phase_ < width_ ? 1.0 : -1.0;
            out += PolyBlep(phase_, dt);
            double shifted = phase_ - width_;
            if (shifted < 0.0) shifted += 1.0;
            out -= PolyBlep(shifted, dt);
            break;
        }
        case Wave::Noise:
            out = rng_.Bipolar();
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

double Svf::Process(double x, double cutoff, double resonance) {
    // The upper limit keeps the tangent below its pole at half the sample rate.
    cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
    const double g = std::tan(kPi * cutoff / kSampleRate);
    // Damping runs from 2 at no resonance down to 0.04 at 0.98, and so never reaches zero.
    const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both integrator states carry over to the next sample, so they are updated whichever output
    // is returned.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case Mode::Low: return v2;
        case Mode::Band: return v1;
        case Mode::High: return x - k * v1 - v2;
    }
    return v2;
}

Svf::Mode ParseFilterMode(const std::string& name) {
    if (name == "lp") return Svf::Mode::Low;
    if (name == "hp") return Svf::Mode::High;
    if (name == "bp") return Svf::Mode::Band;
    throw std::runtime_error("unknown filter: " + name);
}

double Adsr::Level(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) return u / std::max(attack, 1e-6);
        const double d = u - attack;
        // Reaches ~99% of the way to sustain after `decay` seconds.
        return sustain + (1.0 - sustain) * std::exp(-4.6 * d / std::max(decay, 1e-6));
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    const double r = t - gate;
    if (r >= release) return 0.0;
    // Exponential-shaped release that still lands exactly on zero.
    const double shape = (std::exp(-4.6 * r / std::max(release, 1e-6)) - 0.01) / 0.99;
    // Release starts from the level reached at the gate: an attack of 0.1 s let go at 0.05 s fades
    // from 0.5, without a jump.
    return held(gate) * std::max(shape, 0.0);
}

double Glide(double from, double to, double seconds, double t) {
    if (seconds <= 0.0 || t >= seconds) return to;
    // A ratio needs both ends positive, so other values glide linearly.
    if (from <= 0.0 || to <= 0.0) return from + (to - from) * (t / seconds);
    // Equal times give equal ratios: halfway from 200 to 800 is 400.
    return from * std::pow(to / from, t / seconds);
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// The floor avoids the logarithm of zero; silence reads as -240 dB.
double GainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

}  // namespace synth
