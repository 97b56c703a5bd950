/*
 * Implements a stereo reverb and a ping-pong echo that run one sample at a time over circular
 * delay lines. Each line is read before its slot is overwritten, so its full length is the delay.
 * Both effects return only the processed signal, without the direct input.
 */
#include "tools/synth/src/effects.h"

#include <algorithm>

namespace synth {

namespace {
// Delays in samples. Their different lengths keep the echoes from falling together.
constexpr std::array<std::size_t, 8> kCombTuning = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassTuning = {556, 441, 341, 225};
// Extra length on the right side, 1139 against 1116 for the first comb, so that a mono input comes
// out different left and right.
constexpr std::size_t kStereoSpread = 23;
}  // namespace

// Feedback spans 0.7 to 0.98, staying below 1 so that the tail dies away. The first half of each
// array serves the left side, the second half the right.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0)), damp_(std::clamp(damping, 0.0, 1.0)) {
    for (std::size_t i = 0; i < 8; ++i) {
        combs_[i].line.assign(kCombTuning[i], 0.0);
        combs_[i + 8].line.assign(kCombTuning[i] + kStereoSpread, 0.0);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        allpasses_[i].line.assign(kAllpassTuning[i], 0.0);
        allpasses_[i + 4].line.assign(kAllpassTuning[i] + kStereoSpread, 0.0);
    }
}

double Reverb::RunComb(Comb& c, double x) {
    const double y = c.line[c.pos];
    // A one-pole low-pass inside the loop, so highs fade faster with each round. Damping 1 keeps
    // store at 0 and leaves a single echo.
    c.store = y * (1.0 - damp_) + c.store * damp_;
    c.line[c.pos] = x + c.store * feedback_;
    c.pos = (c.pos + 1) % c.line.size();
    return y;
}

double Reverb::RunAllpass(Allpass& a, double x) {
    const double buffered = a.line[a.pos];
    const double y = buffered - x;
    a.line[a.pos] = x + buffered * 0.5;
    a.pos = (a.pos + 1) % a.line.size();
    return y;
}

void Reverb::Process(double inL, double inR, double& outL, double& outR) {
    const double in = (inL + inR) * 0.015;
    double l = 0.0;
    double r = 0.0;
    for (std::size_t i = 0; i < 8; ++i) {
        l += RunComb(combs_[i], in);
        r += RunComb(combs_[i + 8], in);
    }
    // The combs ran in parallel and were summed; the allpasses run in series on that sum.
    for (std::size_t i = 0; i < 4; ++i) {
        l = RunAllpass(allpasses_[i], l);
        r = RunAllpass(allpasses_[i + 4], r);
    }
    outL = l;
    outR = r;
}

// At least one sample of delay, since pos_ wraps modulo the line length.
PingPongDelay::PingPongDelay(std::size_t delaySamples, double feedback, double toneHz)
    : left_(std::max<std::size_t>(delaySamples, 1), 0.0),
      right_(std::max<std::size_t>(delaySamples, 1), 0.0),
      feedback_(std::clamp(feedback, 0.0, 0.9)),
      toneHz_(toneHz) {}

void PingPongDelay::Process(double inL, double inR, double& outL, double& outR) {
    const double dl = left_[pos_];
    const double dr = right_[pos_];
    // Mono input enters on the left; each repeat crosses to the other side.
    left_[pos_] = toneL_.Process(0.5 * (inL + inR) + dr * feedback_, toneHz_, 0.0);
    // Uses dl, read before the left line was overwritten. Leaving the filters aside, an impulse of
    // 1 on one input with feedback 0.5 returns as 0.5 left, 0.25 right, 0.125 left.
    right_[pos_] = toneR_.Process(dl * feedback_, toneHz_, 0.0);
    pos_ = (pos_ + 1) % left_.size();
    outL = dl;
    outR = dr;
}

}  // namespace synth
