/*
 * Reads a score and renders it as a stereo loop without a gap at the join. FromJson lays the
 * chords out in beats and loads patches, kit and tracks. RenderLoop then has AddMelody or
 * AddPatterned turn each track into events, which are rendered notes with a start sample, and
 * mixes them through the shared echo and reverb. Events point into tracks_, so that vector must
 * not change while a render is running. Each track draws from its own random stream, seeded from
 * the song's seed and the track's index.
 */
#include "tools/synth/src/song.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tools/synth/src/effects.h"

namespace synth {

namespace {

std::vector<std::string> Split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string tok; in >> tok;) out.push_back(tok);
    return out;
}

// Lets patterns be spaced out for reading: "x.x. | o..." becomes the eight steps "x.x.o...".
std::string Squeeze(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ' && c != '|') out.push_back(c);
    }
    return out;
}

// Only "type" is required, and its value is not checked here: AddPatterned throws on an unknown
// type when it reaches a struck step. A single pattern string becomes a list of one, so later code
// handles just the list.
Track TrackFromJson(const nlohmann::json& j) {
    Track t;
    t.name = j.value("name", "");
    t.type = j.at("type").get<std::string>();
    t.patch = j.value("patch", "");
    t.hit = j.value("hit", "");
    t.grid = j.value("grid", t.grid);
    if (j.contains("pattern")) {
        const auto& p = j.at("pattern");
        if (p.is_string()) t.patterns.push_back(p.get<std::string>());
        else for (const auto& s : p) t.patterns.push_back(s.get<std::string>());
    }
    t.notes = j.value("notes", "");
    t.low = j.value("low", t.low);
    t.high = j.value("high", t.high);
    t.voices = j.value("voices", t.voices);
    t.transpose = j.value("transpose", t.transpose);
    t.gate = j.value("gate", t.gate);
    t.strum = j.value("strum", t.strum);
    t.gain = j.value("gain", t.gain);
    t.pan = j.value("pan", t.pan);
    t.spread = j.value("spread", t.spread);
    t.reverb = j.value("reverb", t.reverb);
    t.delay = j.value("delay", t.delay);
    t.swing = j.value("swing", t.swing);
    t.humanize = j.value("humanize", t.humanize);
    if (j.contains("bars")) {
        // Bars count from zero and the end is left out, so [4, 8] plays the fifth to the eighth
        // bar.
        for (const auto& r : j.at("bars")) t.bars.emplace_back(r.at(0).get<int>(), r.at(1).get<int>());
    }
    return t;
}

}  // namespace

Song Song::FromJson(const nlohmann::json& j, const nlohmann::json& sharedKit) {
    Song s;
    s.title_ = j.at("title").get<std::string>();
    s.bpm_ = j.at("bpm").get<double>();
    s.beatsPerBar_ = j.value("beatsPerBar", s.beatsPerBar_);
    s.seed_ = j.value("seed", s.seed_);
    double beat = 0.0;
    for (const auto& bar : j.at("chords")) {
        const auto symbols = Split(bar.get<std::string>());
        for (const auto& sym : symbols) {
            s.chords_.emplace_back(beat, Chord::Parse(sym));
            // The chords of a bar share it evenly: in a bar of four beats, two chords start at
            // beats 0 and 2, and three chords last 1.333 beats each.
            beat += static_cast<double>(s.beatsPerBar_) / symbols.size();
        }
        ++s.bars_;
    }
    for (const auto& [name, p] : j.at("patches").items()) s.patches_.emplace(name, Patch::FromJson(p));
    nlohmann::json kit = sharedKit;
    // Works on a copy of the shared kit. A hit with the same name is replaced as a whole, not
    // merged key by key.
    if (j.contains("kit")) kit.update(j.at("kit"));
    for (const auto& [name, e] : kit.items()) s.kit_.emplace(name, SoundEffect::FromJson(name, e));
    for (const auto& t : j.at("tracks")) s.tracks_.push_back(TrackFromJson(t));
    const auto fx = j.value("effects", nlohmann::json::object());
    s.reverbRoom_ = fx.value("reverbRoom", s.reverbRoom_);
    s.reverbDamp_ = fx.value("reverbDamp", s.reverbDamp_);
    s.reverbReturn_ = fx.value("reverbReturn", s.reverbReturn_);
    s.delayBeats_ = fx.value("delayBeats", s.delayBeats_);
    s.delayFeedback_ = fx.value("delayFeedback", s.delayFeedback_);
    s.delayTone_ = fx.value("delayTone", s.delayTone_);
    s.delayReturn_ = fx.value("delayReturn", s.delayReturn_);
    s.rmsDb_ = fx.value("rmsDb", s.rmsDb_);
    s.ceilingDb_ = fx.value("ceilingDb", s.ceilingDb_);
    // Checked once everything is loaded, so a misspelt name fails before any audio is rendered. An
    // empty patch name passes because drum tracks need none.
    for (const Track& t : s.tracks_) {
        if (!t.patch.empty() && !s.patches_.contains(t.patch)) throw std::runtime_error("unknown patch: " + t.patch);
        if (t.type == "drum" && !s.kit_.contains(t.hit)) throw std::runtime_error("unknown hit: " + t.hit);
    }
    return s;
}

// The rounded length all loop arithmetic shares. Eight bars of four beats at 120 bpm make 16
// seconds.
std::size_t Song::LoopSamples() const {
    return static_cast<std::size_t>(std::llround(bars_ * beatsPerBar_ * 60.0 / bpm_ * kSampleRate));
}

double Song::LoopSeconds() const { return static_cast<double>(LoopSamples()) / kSampleRate; }

bool Song::Plays(const Track& t, int bar) const {
    if (t.bars.empty()) return true;
    return std::any_of(t.bars.begin(), t.bars.end(), [bar](const auto& r) { return bar >= r.first && bar < r.second; });
}

// Takes the last chord that starts at or before the beat, which relies on chords_ being in time
// order and not empty. The small tolerance matters because start beats are sums of fractions such
// as 4/3, which may land a hair after the step they belong to.
const Chord& Song::ChordAt(double beat) const {
    const double total = static_cast<double>(bars_ * beatsPerBar_);
    beat = std::fmod(beat, total);
    const Chord* found = &chords_.front().second;
    for (const auto& [start, chord] : chords_) {
        if (start <= beat + 1e-9) found = &chord;
    }
    return *found;
}

void Song::AddMelody(const Track& t, std::size_t index, std::vector<Event>& out) const {
    const int stepsPerBar = beatsPerBar_ * t.grid;
    std::vector<std::string> steps;
    int inBar = 0;
    for (const auto& tok : Split(t.notes)) {
        // A bar line closes the bar before it, so one placed at the very start of the notes throws
        // with 0 steps.
        if (tok == "|") {
            if (inBar != stepsPerBar) {
                throw std::runtime_error(title_ + "/" + t.name + ": bar " + std::to_string(steps.size() / stepsPerBar + 1) +
                                         " has " + std::to_string(inBar) + " steps");
            }
            inBar = 0;
            continue;
        }
        steps.push_back(tok);
        ++inBar;
    }
    const std::size_t total = static_cast<std::size_t>(bars_ * stepsPerBar);
    // The melody must fit the song a whole number of times. With 64 steps in the song, 32 tokens
    // play twice, while 48 throw.
    if (steps.empty() || total % steps.size() != 0) throw std::runtime_error(title_ + "/" + t.name + ": melody length");
    const Patch& patch = patches_.at(t.patch);
    // A stream per track means that editing one track leaves the random numbers of the others
    // alone. Reordering tracks changes their index and so their numbers.
    Rng rng(seed_ * 1000 + index);
    const double step = StepSeconds(t);
    for (std::size_t i = 0; i < total; ++i) {
        const std::string& tok = steps[i % steps.size()];
        if (tok == "-" || tok == ".") continue;
        if (!Plays(t, static_cast<int>(i / stepsPerBar))) continue;
        // Counts the note's own step plus the "-" steps after it, so "E5 - - ." holds for 3. The
        // search wraps round, which lets a note at the end of the melody hold into its beginning;
        // the limit of total stops it from running forever.
        std::size_t hold = 1;
        while (steps[(i + hold) % steps.size()] == "-" && hold < total) ++hold;
        const double velocity = 1.0 + t.humanize * rng.Bipolar();
        // Odd steps start late by a fraction of a step. With steps of 0.25 s and a swing of 0.2,
        // step 3 starts at 0.8 s instead of 0.75 s. The held length does not change.
        const double start = (static_cast<double>(i) + (i % 2 ? t.swing : 0.0)) * step;
        Buffer note = RenderNote(patch, ParseNote(tok) + t.transpose, hold * step * t.gate, velocity, rng.Next());
        out.push_back({static_cast<std::size_t>(start * kSampleRate), std::move(note), &t});
    }
}

void Song::AddPatterned(const Track& t, std::size_t index, std::vector<Event>& out) const {
    const int stepsPerBar = beatsPerBar_ * t.grid;
    const double step = StepSeconds(t);
    Rng rng(seed_ * 1000 + index);
    Voicer voicer(t.low, t.high, static_cast<std::size_t>(t.voices));
    Buffer hit;
    // Strikes of a drum differ only in level, so the hit is rendered once and copied for each
    // strike.
    if (t.type == "drum") hit = kit_.at(t.hit).Render();
    for (int bar = 0; bar < bars_; ++bar) {
        // Two patterns alternate: even bars take the first, odd bars the second. The length check
        // comes before Plays, so a pattern of the wrong length throws even for a silent bar.
        const std::string pattern = Squeeze(t.patterns.at(bar % t.patterns.size()));
        if (static_cast<int>(pattern.size()) != stepsPerBar) {
            throw std::runtime_error(title_ + "/" + t.name + ": pattern \"" + pattern + "\" is not one bar");
        }
        if (!Plays(t, bar)) continue;
        for (int s = 0; s < stepsPerBar; ++s) {
            const char c = pattern[s];
            if (c == '.' || c == '-') continue;
            // Unlike in a melody, a hold ends at the bar line; a "-" at the start of a bar is
            // silent.
            int hold = 1;
            while (s + hold < stepsPerBar && pattern[s + hold] == '-') ++hold;
            double velocity = (c == 'o' || c == 'u') ? 0.55 : 1.0;
            velocity *= 1.0 + t.humanize * rng.Bipolar();
            // The chord is looked up at the written beat, without swing, so a late step cannot
            // slip into the next chord. With grid 2, step 3 of bar 2 is beat 9.5.
            const double beat = bar * beatsPerBar_ + static_cast<double>(s) / t.grid;
            const double start = (bar * stepsPerBar + s + (s % 2 ? t.swing : 0.0)) * step;
            const std::size_t at = static_cast<std::size_t>(start * kSampleRate);
            const double gate = hold * step * t.gate;
            // Drums ignore hold, gate and transpose: the hit always plays to its end.
            if (t.type == "drum") {
                Buffer b = hit;
                for (float& x : b) x *= static_cast<float>(velocity);
                out.push_back({at, std::move(b), &t});
                continue;
            }
            const Patch& patch = patches_.at(t.patch);
            const Chord& chord = ChordAt(beat);
            if (t.type == "chords") {
                std::vector<int> notes = voicer.Next(chord);
                // An upstroke starts with the top note. With four notes and a strum of 0.02 the
                // bottom one sounds 0.06 s later.
                if (c == 'u') std::reverse(notes.begin(), notes.end());
                for (std::size_t k = 0; k < notes.size(); ++k) {
                    const double offset = t.strum * k;
                    Buffer note = RenderNote(patch, notes[k] + t.transpose, gate, velocity, rng.Next());
                    // Four notes get -1, -0.33, 0.33 and 1. On an upstroke the sign is flipped
                    // because the notes were reversed, so each pitch keeps its side.
                    const double fan = notes.size() > 1 ? 2.0 * k / (notes.size() - 1) - 1.0 : 0.0;
                    const double pan = t.spread * (c == 'u' ? -fan : fan);
                    out.push_back({at + static_cast<std::size_t>(offset * kSampleRate), std::move(note), &t, pan});
                }
            } else if (t.type == "arp") {
                const std::vector<int> notes = voicer.Next(chord);
                const int i = c - '0';
                const int n = static_cast<int>(notes.size());
                // With four voiced notes, the digit 5 gives the second note one octave up. Its pan
                // uses the same remainder, so octave repeats stay in place.
                const int midi = notes[i % n] + 12 * (i / n) + t.transpose;
                const double pan = t.spread * (2.0 * (i % n) / std::max(n - 1, 1) - 1.0);
                out.push_back({at, RenderNote(patch, midi, gate, velocity, rng.Next()), &t, pan});
            } else if (t.type == "bass") {
                // Finds the lowest pitch at or above low that matches the chord's root. With low
                // 28 and root 0, the remainder is -4, which becomes 8 and gives 36. The second
                // remainder is needed because C++ keeps the sign of a negative one.
                int root = t.low + ((chord.root - t.low) % 12 + 12) % 12;
                int bass = t.low + ((chord.bass - t.low) % 12 + 12) % 12;
                // Accepts the wanted interval or the one a semitone below, so a minor chord's 3 is
                // found when 4 is asked for, and a diminished fifth's 6 for 7. The fallback covers
                // chords with neither.
                auto interval = [&chord](int wanted, int fallback) {
                    for (int iv : chord.intervals) {
                        if (iv == wanted || iv == wanted - 1) return iv;
                    }
                    return fallback;
                };
                int midi = bass;
                if (c == '5') midi = root + interval(7, 7);
                else if (c == '8') midi = bass + 12;
                else if (c == '3') midi = root + interval(4, 4);
                else if (c == '7') midi = root + interval(11, 10);
                out.push_back({at, RenderNote(patch, midi + t.transpose, gate, velocity, rng.Next()), &t});
            } else {
                throw std::runtime_error("unknown track type: " + t.type);
            }
        }
    }
}

std::vector<float> Song::RenderLoop(std::vector<std::pair<std::string, double>>* levels) const {
    std::vector<Event> events;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].type == "melody") AddMelody(tracks_[i], i, events);
        else AddPatterned(tracks_[i], i, events);
    }
    if (levels != nullptr) {
        for (const Track& t : tracks_) {
            double energy = 0.0;
            for (const Event& e : events) {
                if (e.track != &t) continue;
                for (float x : e.sound) energy += static_cast<double>(x) * x * t.gain * t.gain;
            }
            // Mean power before panning and effects. The floor turns a silent track into -120 dB
            // instead of minus infinity.
            levels->emplace_back(t.name, 10.0 * std::log10(std::max(energy / LoopSamples(), 1e-12)));
        }
    }
    // Two passes of the same events; the second pass already carries the
    // tails of the first, exactly as the loop will when it repeats.
    const std::size_t loop = LoopSamples();
    std::size_t longest = 0;
    for (const Event& e : events) longest = std::max(longest, e.at + e.sound.size());
    // Leaves room for the longest event in the second pass, and is never shorter than the two
    // loops that the mixing loop below reads.
    const std::size_t length = loop + std::max(longest, loop);
    std::vector<double> dryL(length, 0.0), dryR(length, 0.0), revSend(length, 0.0), dlySend(length, 0.0);
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (const Event& e : events) {
            const Track& t = *e.track;
            // Equal-power panning: the angle runs from 0 at the left to a quarter turn at the
            // right. The factor of root 2 gives a centred sound a gain of 1 on both sides, and a
            // hard-panned one 1.41 on its side.
            const double angle = (std::clamp(t.pan + e.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
            const double gl = std::cos(angle) * t.gain * std::sqrt(2.0);
            const double gr = std::sin(angle) * t.gain * std::sqrt(2.0);
            const std::size_t base = e.at + pass * loop;
            for (std::size_t n = 0; n < e.sound.size() && base + n < length; ++n) {
                const double x = e.sound[n];
                dryL[base + n] += x * gl;
                dryR[base + n] += x * gr;
                revSend[base + n] += x * t.gain * t.reverb;
                dlySend[base + n] += x * t.gain * t.delay;
            }
        }
    }
    Reverb reverb(reverbRoom_, reverbDamp_);
    const auto delaySamples = static_cast<std::size_t>(std::llround(delayBeats_ * 60.0 / bpm_ * kSampleRate));
    PingPongDelay delay(delaySamples, delayFeedback_, delayTone_);
    DcBlocker dcL(25.0), dcR(25.0);
    std::vector<double> mix(2 * loop);
    // The effects start empty, so the first pass only fills the echo and reverb with what they
    // would hold at the join, and its output is dropped. The delay must run before the reverb,
    // which takes its echoes as input.
    for (std::size_t n = 0; n < 2 * loop; ++n) {
        double rl = 0.0, rr = 0.0, dl = 0.0, dr = 0.0;
        delay.Process(dlySend[n], dlySend[n], dl, dr);
        // Echoes are sent into the room too so they sit in the same space.
        reverb.Process(revSend[n] + 0.3 * dl, revSend[n] + 0.3 * dr, rl, rr);
        const double l = dcL.Process(dryL[n] + delayReturn_ * dl + reverbReturn_ * 3.0 * rl);
        const double r = dcR.Process(dryR[n] + delayReturn_ * dr + reverbReturn_ * 3.0 * rr);
        if (n >= loop) {
            mix[2 * (n - loop)] = l;
            mix[2 * (n - loop) + 1] = r;
        }
    }
    // Bring the loop to its loudness, then round off the few peaks above the
    // knee instead of clipping them. Both steps act sample by sample, so the
    // seamless join survives.
    double sum = 0.0;
    for (double x : mix) sum += x * x;
    const double rms = std::sqrt(sum / mix.size());
    // The floor avoids dividing by zero when the mix is silent.
    const double gain = DbToGain(rmsDb_) / std::max(rms, 1e-9);
    const double ceiling = DbToGain(ceilingDb_);
    const double knee = ceiling * 0.7;
    std::vector<float> out(mix.size());
    for (std::size_t n = 0; n < mix.size(); ++n) {
        double x = mix[n] * gain;
        const double a = std::abs(x);
        // With a ceiling of 1 the knee is 0.7, and a peak of 1.0 comes out at about 0.93, one of
        // 1.3 at about 0.99. The curve leaves the knee at slope 1, so there is no audible corner,
        // and it never passes the ceiling.
        if (a > knee) x = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
        out[n] = static_cast<float>(x);
    }
    return out;
}

}  // namespace synth
