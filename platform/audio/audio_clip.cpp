#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace bq {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency),
      frames_(static_cast<int64_t>(samples.size()) / channels_),
      data_(std::move(samples)) {
  data_.resize(static_cast<size_t>(frames_ * channels_));  // drop a partial last frame
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    Log::Error("AUDIO CLIP: cannot read '" + file.string() + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate < 1 || info.frames < 0) {
    Log::Error("AUDIO CLIP: '" + file.string() + "' has " + std::to_string(info.channels) +
               " channels; only mono and stereo sounds are played");
    sf_close(sf);
    return nullptr;
  }
  // Vorbis streams may not know their length up front: read in blocks.
  std::vector<int16_t> data;
  if (info.frames > 0 && info.frames < (int64_t{1} << 31)) data.reserve(static_cast<size_t>(info.frames * info.channels));
  std::vector<int16_t> block(static_cast<size_t>(4096 * info.channels));
  sf_command(sf, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  for (;;) {
    sf_count_t got = sf_readf_short(sf, block.data(), 4096);
    if (got <= 0) break;
    data.insert(data.end(), block.begin(), block.begin() + got * info.channels);
  }
  sf_close(sf);
  return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::move(data));
}

void RegisterAudioClipLoader() {
  Resources::RegisterLoader<AudioClip>({".ogg", ".wav"}, [](const std::filesystem::path& file, std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return AudioClip::FromFile(file, std::move(name));
  });
}

}  // namespace bq
