// Writes rendered audio: Ogg Vorbis (libvorbis) for ".ogg", 16-bit PCM WAV (libsndfile) for ".wav".
#pragma once

#include <string>
#include <vector>

namespace synth {

/// `samples` are interleaved frames of `channels` channels at 44100 Hz.
/// `quality` is the Vorbis quality in 0..1 (0.4 is the usual "q4").
/// Throws std::runtime_error when the file cannot be written.
void WriteAudio(const std::string& path, const std::vector<float>& samples, int channels, double quality);

}  // namespace synth
