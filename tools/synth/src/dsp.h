// Small building blocks of the synthesizer: random numbers, band-limited
// oscillators, envelopes and filters. Everything is deterministic: the only
// randomness comes from Rng seeded by the caller.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr double kSampleRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

/// xorshift64*: tiny, fast, and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t Next();
    /// Uniform in [-1, 1).
    double Bipolar();
    /// Uniform in [0, 1).
    double Unit();

private:
    std::uint64_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

Wave ParseWave(const std::string& name);

/// Phase-accumulating oscillator; saw and square use polyBLEP so that high
/// notes do not fold back as harsh aliases.
class Oscillator {
public:
    Oscillator(Wave wave, double pulseWidth, std::uint64_t seed, double phase = 0.0)
        : wave_(wave), width_(pulseWidth), phase_(phase), rng_(seed) {}
    double Next(double freq);

private:
    Wave wave_;
    double width_;
    double phase_;
    Rng rng_;
};

/// Zavalishin's topology-preserving state-variable filter: stable under fast
/// cutoff sweeps, which the effect recipes use a lot.
class Svf {
public:
    enum class Mode { Low, High, Band };
    explicit Svf(Mode mode = Mode::Low) : mode_(mode) {}
    double Process(double x, double cutoff, double resonance);

private:
    Mode mode_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

Svf::Mode ParseFilterMode(const std::string& name);

/// Classic attack / decay / sustain / release with linear attack and
/// exponential-looking decay and release segments.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.7;
    double release = 0.2;
    /// Level at time t seconds for a note held for `gate` seconds.
    double Level(double t, double gate) const;
};

/// Exponential glide from `from` to `to` over `seconds`, then hold.
double Glide(double from, double to, double seconds, double t);

double MidiToHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);

}  // namespace synth
