#pragma once
// A sound: 16-bit samples, interleaved when stereo. Clips load by resource
// path ("Sounds/snd_break", "Music/Upbeat Casual Loop") from OGG Vorbis or
// WAV files through libsndfile. Loading reads only the file's header (its
// length, channels and rate); the samples are decoded when first asked for,
// or on a worker thread after Prefetch(), so a level or the first frame never
// waits for whole music tracks to decode, and a silent run never decodes them.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

class AudioClip {
 public:
  /// A clip made in memory (tests, generated sounds). `samples` holds
  /// frames × channels values, interleaved.
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// A clip of a sound file, its header read; empty (logged, naming the
  /// file) when it cannot be read.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name);
  /// Starts reading the headers of every sound file in a Resources folder
  /// ("Sounds") on worker threads; clips loaded from it afterwards wait only
  /// for what is left (half a millisecond a file otherwise, at the start).
  static void ReadHeadersAhead(std::string_view folder);

  /// The last part of the resource path ("snd_break").
  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  /// Sample frames (one value per channel each).
  int64_t samples() const { return frames_; }
  /// Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.f; }
  /// The interleaved values, frames × channels of them; decodes the file
  /// first (or waits for Prefetch's decoding) when that is not done yet.
  const std::vector<int16_t>& data() const;
  /// Whether data() returns without waiting.
  bool decoded() const { return decoded_; }
  /// Starts decoding on a worker thread unless that is done or under way.
  void Prefetch() const;

 private:
  AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int64_t frames);
  void Decode() const;

  std::string name_;
  int channels_ = 1;
  int frequency_ = 44100;
  int64_t frames_ = 0;
  std::filesystem::path file_;  // decoded from, when not yet
  mutable std::vector<int16_t> data_;
  mutable std::mutex mutex_;
  mutable std::shared_future<void> decoding_;
  mutable std::atomic<bool> decoded_{false};
  std::atomic<bool> closing_{false};
};

/// Lets Resources load AudioClip from ".ogg" and ".wav" files.
void RegisterAudioClipLoader();

}  // namespace bq
