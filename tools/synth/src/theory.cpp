#include "tools/synth/src/theory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>

namespace synth {

namespace {

// Reads a pitch class at s[pos] ("C", "F#", "Bb") and advances pos.
int ReadPitchClass(const std::string& s, std::size_t& pos) {
    static const std::map<char, int> kNatural = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                  {'G', 7}, {'A', 9}, {'B', 11}};
    if (pos >= s.size() || !kNatural.contains(s[pos])) throw std::runtime_error("bad note name: " + s);
    int pc = kNatural.at(s[pos++]);
    if (pos < s.size() && s[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < s.size() && s[pos] == 'b') {
        --pc;
        ++pos;
    }
    return (pc + 12) % 12;
}

}  // namespace

int ParseNote(const std::string& name) {
    // The octave number belongs to the letter, so "Cb5" is B4 and "B#3" is C4.
    std::size_t pos = 0;
    const int letter = ReadPitchClass(name.substr(0, 1), pos);
    int accidental = 0;
    if (pos < name.size() && name[pos] == '#') accidental = 1;
    if (pos < name.size() && name[pos] == 'b') accidental = -1;
    if (accidental != 0) ++pos;
    if (pos >= name.size()) throw std::runtime_error("note without octave: " + name);
    const int octave = std::stoi(name.substr(pos));
    return 12 * (octave + 1) + letter + accidental;
}

Chord Chord::Parse(const std::string& symbol) {
    Chord c;
    std::size_t pos = 0;
    c.root = ReadPitchClass(symbol, pos);
    std::string rest = symbol.substr(pos);
    c.bass = c.root;
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        std::size_t bpos = 0;
        c.bass = ReadPitchClass(rest.substr(slash + 1), bpos);
        rest = rest.substr(0, slash);
    }
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},     {"maj7", {0, 4, 7, 11}},   {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},      {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},  {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},
        {"m9", {0, 3, 10, 14, 7}}, {"maj9", {0, 4, 11, 14, 7}}, {"dim", {0, 3, 6}},
        {"9", {0, 4, 10, 14, 7}},
    };
    const auto it = kQualities.find(rest);
    if (it == kQualities.end()) throw std::runtime_error("unknown chord: " + symbol);
    c.intervals = it->second;
    return c;
}

std::vector<int> Chord::PitchClasses(std::size_t maxTones) const {
    std::vector<int> ivs = intervals;
    // Drop the plain fifth first, then the top extensions.
    while (ivs.size() > maxTones) {
        const auto fifth = std::find(ivs.begin(), ivs.end(), 7);
        if (fifth != ivs.end()) ivs.erase(fifth);
        else ivs.pop_back();
    }
    std::vector<int> out;
    for (int iv : ivs) out.push_back((root + iv) % 12);
    return out;
}

double Voicer::Cost(const std::vector<int>& v) const {
    const double centre = 0.5 * (low_ + high_);
    double mean = 0.0;
    for (int n : v) mean += n;
    const double fromCentre = std::abs(mean / v.size() - centre);
    // With a previous chord, the cost is mostly how far the voices move; a
    // light pull to the middle keeps smooth motion from drifting to the edge
    // of the range over a long progression.
    double cost = previous_.size() == v.size() ? 0.25 * fromCentre : fromCentre;
    if (previous_.size() == v.size()) {
        for (std::size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - previous_[k]);
    }
    for (std::size_t x = 0; x < v.size(); ++x) {
        for (std::size_t y = x + 1; y < v.size(); ++y) {
            const int gap = v[y] - v[x];
            // Semitone rubs (minor seconds and ninths) sound harsh in a pad.
            if (gap % 12 == 1) cost += 12.0;
            // Close intervals low down turn to mud.
            if (gap < 3 && v[x] < 55) cost += 3.0;
        }
    }
    // Keep voicings within about an octave and a half.
    const int span = v.back() - v.front();
    if (span > 14) cost += 0.5 * (span - 14);
    return cost;
}

std::vector<int> Voicer::Next(const Chord& chord) {
    const std::vector<int> pcs = chord.PitchClasses(voices_);
    // Every placement of each chord tone at every octave inside the range.
    std::vector<std::vector<int>> choices;
    for (int pc : pcs) {
        std::vector<int> octaves;
        for (int n = low_; n <= high_; ++n) {
            if (n % 12 == pc) octaves.push_back(n);
        }
        if (octaves.empty()) throw std::runtime_error("no voicing fits the range");
        choices.push_back(octaves);
    }
    std::vector<int> best;
    double bestCost = std::numeric_limits<double>::max();
    std::vector<std::size_t> pick(pcs.size(), 0);
    while (true) {
        std::vector<int> v;
        for (std::size_t k = 0; k < pcs.size(); ++k) v.push_back(choices[k][pick[k]]);
        std::sort(v.begin(), v.end());
        const double cost = Cost(v);
        if (cost < bestCost) {
            bestCost = cost;
            best = v;
        }
        std::size_t k = 0;
        while (k < pick.size() && ++pick[k] == choices[k].size()) pick[k++] = 0;
        if (k == pick.size()) break;
    }
    previous_ = best;
    return best;
}

}  // namespace synth
