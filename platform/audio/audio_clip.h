#pragma once
// A decoded sound: 16-bit samples, interleaved when stereo. Clips load by
// resource path ("Sounds/snd_break", "Music/Upbeat Casual Loop") from OGG
// Vorbis or WAV files through libsndfile.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

class AudioClip {
 public:
  /// A clip made in memory (tests, generated sounds). `samples` holds
  /// frames × channels values, interleaved.
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  /// Decodes a sound file; empty (logged, naming the file) when it cannot be read.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name);

  /// The last part of the resource path ("snd_break").
  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  /// Sample frames (one value per channel each).
  int64_t samples() const { return frames_; }
  /// Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.f; }
  /// The interleaved values, frames × channels of them.
  const std::vector<int16_t>& data() const { return data_; }

 private:
  std::string name_;
  int channels_ = 1;
  int frequency_ = 44100;
  int64_t frames_ = 0;
  std::vector<int16_t> data_;
};

/// Lets Resources load AudioClip from ".ogg" and ".wav" files.
void RegisterAudioClipLoader();

}  // namespace bq
