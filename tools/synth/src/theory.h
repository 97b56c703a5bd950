// Note names, chord symbols and voice-leading for the song composer.
#pragma once

#include <string>
#include <vector>

namespace synth {

/// "C4" = 60, "F#5" = 78, "Bb3" = 58. Throws on anything else.
int ParseNote(const std::string& name);

/// A chord symbol such as "C", "Am7", "Bbmaj7", "A7sus4" or "G/B".
struct Chord {
    int root = 0;                ///< pitch class 0..11
    int bass = 0;                ///< pitch class of the bass (root unless a slash chord)
    std::vector<int> intervals;  ///< semitones above the root, starting with 0

    static Chord Parse(const std::string& symbol);
    /// Pitch classes of the chord, root first, at most `maxTones`: when a
    /// chord has more tones than voices the fifth is left out first.
    std::vector<int> PitchClasses(std::size_t maxTones) const;
};

/// Chooses a voicing for each chord inside a range: every chord tone once,
/// moving as little as possible from the previous voicing, avoiding semitone
/// rubs and low clusters.
class Voicer {
public:
    Voicer(int low, int high, std::size_t voices) : low_(low), high_(high), voices_(voices) {}
    std::vector<int> Next(const Chord& chord);

private:
    double Cost(const std::vector<int>& voicing) const;

    int low_;
    int high_;
    std::size_t voices_;
    std::vector<int> previous_;
};

}  // namespace synth
