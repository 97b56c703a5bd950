#pragma once
// The OpenAL side of the audio system: one OpenAL source per voice, one
// buffer per clip. Either a real device (mixed by OpenAL's own thread) or
// OpenAL Soft's loopback device, which mixes only when asked, so a test
// hears exactly the samples of the game time it ran.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bq {

class AudioClip;

class OpenAlOutput {
 public:
  static constexpr int kLoopbackFrequency = 44100;

  /// Opens the named (or default) device; nullptr when none opens.
  static std::unique_ptr<OpenAlOutput> OpenDevice(const std::string& name);
  /// Opens a loopback device rendering stereo floats at 44.1 kHz; nullptr on failure.
  static std::unique_ptr<OpenAlOutput> OpenLoopback();
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  /// A new OpenAL source playing the clip from `offsetFrames`; 0 when it fails.
  uint32_t StartVoice(const std::shared_ptr<AudioClip>& clip, int64_t offsetFrames, float gain, float pitch, bool loop);
  void UpdateVoice(uint32_t voice, float gain, float pitch, bool loop, bool paused);
  void SeekVoice(uint32_t voice, int64_t offsetFrames);
  void StopVoice(uint32_t voice);
  void SetListenerGain(float gain);
  /// Loopback only: mixes `frames` stereo frames into `out` (resized to frames × 2).
  void Render(int64_t frames, std::vector<float>& out);
  bool loopback() const { return loopback_; }

 /// The OpenAL device and context (defined where OpenAL is included).
  struct Device;

 private:
  OpenAlOutput(std::unique_ptr<Device> device, bool loopback);
  uint32_t BufferFor(const std::shared_ptr<AudioClip>& clip);
  void MakeCurrent() const;
  void DropUnusedBuffers();

  std::unique_ptr<Device> device_;
  bool loopback_;
  struct CachedBuffer {
    std::weak_ptr<AudioClip> clip;
    uint32_t buffer;
  };
  std::map<const AudioClip*, CachedBuffer> buffers_;
  std::vector<uint32_t> sources_;
};

}  // namespace bq
