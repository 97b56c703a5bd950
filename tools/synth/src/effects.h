// Time-invariant effects shared by songs and sound effects. Being linear and
// time-invariant matters for the music: a loop rendered twice produces the
// same samples on the second pass, so its end joins its start seamlessly.
#pragma once

#include <array>
#include <vector>

#include "tools/synth/src/dsp.h"

namespace synth {

/// Freeverb-style stereo room: eight damped combs and four allpasses per side.
class Reverb {
public:
    Reverb(double roomSize, double damping);
    void Process(double inL, double inR, double& outL, double& outR);

private:
    struct Comb {
        std::vector<double> line;
        std::size_t pos = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> line;
        std::size_t pos = 0;
    };
    double RunComb(Comb& c, double x);
    static double RunAllpass(Allpass& a, double x);

    double feedback_;
    double damp_;
    std::array<Comb, 16> combs_;
    std::array<Allpass, 8> allpasses_;
};

/// Ping-pong echo with a darkening feedback path.
class PingPongDelay {
public:
    PingPongDelay(std::size_t delaySamples, double feedback, double toneHz);
    void Process(double inL, double inR, double& outL, double& outR);

private:
    std::vector<double> left_;
    std::vector<double> right_;
    std::size_t pos_ = 0;
    double feedback_;
    Svf toneL_;
    Svf toneR_;
    double toneHz_;
};

/// One-pole DC blocker / gentle high-pass.
class DcBlocker {
public:
    explicit DcBlocker(double cutoffHz) : r_(1.0 - 2.0 * kPi * cutoffHz / kSampleRate) {}
    double Process(double x) {
        const double y = x - x1_ + r_ * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

private:
    double r_;
    double x1_ = 0.0;
    double y1_ = 0.0;
};

}  // namespace synth
