#pragma once
// An engine with the audio system installed on a chosen backend, tones made
// in memory and written to sound files in a scratch resources folder.
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <filesystem>
#include <string>

#include "platform/audio/audio.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {

/// A square wave of `amplitude` (0..1) with a period of 100 frames.
inline std::shared_ptr<AudioClip> Tone(std::string name, double seconds, float amplitude = 0.25f, int channels = 1,
                                       int frequency = 44100) {
  auto frames = static_cast<size_t>(seconds * frequency + 0.5);
  std::vector<int16_t> data(frames * static_cast<size_t>(channels));
  auto level = static_cast<int16_t>(amplitude * 32767);
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) data[f * channels + c] = (f % 100) < 50 ? level : static_cast<int16_t>(-level);
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(data));
}

/// Root-mean-square level of interleaved samples.
inline double Rms(const std::vector<float>& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

class AudioTest : public EngineTest {
 protected:
  explicit AudioTest(AudioBackend backend = AudioBackend::Silent) : backend_(backend) {}

  void SetUp() override {
    scratch_ = std::filesystem::temp_directory_path() /
               ("brisquel_audio_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch_ / "Resources" / "Sounds");
    std::filesystem::create_directories(scratch_ / "Resources" / "Music");
    Resources::ClearCache();
    Resources::SetAssetsRoot(scratch_);
    audio = &AudioSystem::Install(engine, backend_);
  }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }

  /// Writes a clip under the scratch Resources folder, e.g. "Sounds/snd_x.wav".
  void WriteSound(const std::string& relative, const AudioClip& clip, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.channels = clip.channels();
    info.samplerate = clip.frequency();
    info.format = format;
    auto path = scratch_ / "Resources" / relative;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_short(f, clip.data().data(), clip.samples());
    sf_close(f);
  }

  /// An entity with a source that holds `clip` and does not play by itself.
  AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
    auto* src = engine.CreateEntity(name)->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = std::move(clip);
    return src;
  }

  AudioSystem* audio = nullptr;
  std::filesystem::path scratch_;

 private:
  AudioBackend backend_;
};

}  // namespace bq::test
