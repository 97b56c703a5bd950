#pragma once
// The OpenAL side of the audio system: one OpenAL source per voice. Short
// clips (effects) play from one buffer of the whole clip, kept while the clip
// lives; long ones (music) play streamed: a few buffers of a chunk each,
// queued ahead and refilled as they are played, so starting a track copies a
// chunk of it rather than megabytes. Either a real device (mixed by OpenAL's
// own thread) or OpenAL Soft's loopback device, which mixes only when asked,
// so a test hears exactly the samples of the game time it ran.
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

  /// Which clips stream and how. With the defaults a second of music is
  /// queued ahead at pitch 1: a frame of the main thread can be that late
  /// before the track would skip, and a refill copies a quarter second.
  struct Streaming {
    double fromSeconds = 4.0;    ///< clips at least this long stream
    double chunkSeconds = 0.25;  ///< the length of each queued buffer
    int buffers = 4;             ///< buffers queued per streamed voice
  };
  /// What a voice has queued, for tests and benchmarks.
  struct StreamState {
    bool streamed = false;  ///< false for a voice playing from a whole buffer
    int queued = 0;         ///< buffers queued and not yet played
    int64_t next = 0;       ///< the clip frame the next chunk starts at
    int64_t copied = 0;     ///< frames handed to OpenAL since the voice started
    bool playing = false;   ///< the OpenAL source is playing
  };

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
  /// Loopback only: mixes `frames` stereo frames into `out` (resized to
  /// frames × 2), refilling the streamed voices between blocks of it.
  void Render(int64_t frames, std::vector<float>& out);
  bool loopback() const { return loopback_; }

  /// Applies to voices started afterwards.
  void SetStreaming(const Streaming& streaming);
  const Streaming& streaming() const { return streaming_; }
  /// Queues the next chunks of every streamed voice in place of the buffers
  /// it has played, and starts again a voice that ran dry. The audio system
  /// calls it every frame; Render calls it itself.
  void Refill();
  StreamState Stream(uint32_t voice) const;
  /// The voices playing streamed now, oldest first.
  std::vector<uint32_t> StreamedVoices() const;

 /// The OpenAL device and context (defined where OpenAL is included).
  struct Device;

 private:
  OpenAlOutput(std::unique_ptr<Device> device, bool loopback);
  struct StreamedVoice {
    uint32_t source = 0;
    std::shared_ptr<AudioClip> clip;
    std::vector<uint32_t> buffers;  // every buffer it owns
    std::vector<uint32_t> idle;     // those not queued now
    int64_t chunk = 1;              // frames per buffer
    int64_t next = 0;               // the clip frame the next chunk starts at
    int64_t copied = 0;
    bool loop = false;
    bool paused = false;
  };
  uint32_t BufferFor(const std::shared_ptr<AudioClip>& clip);
  void MakeCurrent() const;
  void DropUnusedBuffers();
  bool Queue(StreamedVoice& s, uint32_t buffer);
  void Requeue(StreamedVoice& s, int64_t fromFrame);
  void Refill(StreamedVoice& s);
  static void Resume(const StreamedVoice& s);

  std::unique_ptr<Device> device_;
  bool loopback_;
  struct CachedBuffer {
    std::weak_ptr<AudioClip> clip;
    uint32_t buffer;
  };
  std::map<const AudioClip*, CachedBuffer> buffers_;
  std::vector<uint32_t> sources_;
  std::map<uint32_t, StreamedVoice> streams_;  // by source
  Streaming streaming_;
  std::vector<int16_t> wrapped_;  // a looping chunk that runs over the loop point
};

}  // namespace bq
