#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/engine/background_task.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace bq {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency),
      frames_(static_cast<int64_t>(samples.size()) / channels_),
      data_(std::move(samples)),
      decoded_(true) {
  data_.resize(static_cast<size_t>(frames_ * channels_));  // drop a partial last frame
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int64_t frames)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), file_(std::move(file)) {}

AudioClip::~AudioClip() {
  closing_ = true;  // a decoding under way stops at its next block
  std::shared_future<void> pending;
  {
    std::lock_guard lock(mutex_);
    pending = decoding_;
  }
  // Only a decoding running on a worker is waited for; one never started is dropped.
  if (pending.valid() && pending.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) pending.wait();
}

namespace {

bool Playable(const SF_INFO& info) { return info.channels >= 1 && info.channels <= 2 && info.samplerate >= 1; }

// Every sample of an open file, read in blocks (Vorbis streams may not know
// their length up front); stops early when `stop` turns true.
std::vector<int16_t> ReadAll(SNDFILE* sf, const SF_INFO& info, const std::atomic<bool>* stop) {
  std::vector<int16_t> data;
  if (info.frames > 0 && info.frames < (int64_t{1} << 31)) data.reserve(static_cast<size_t>(info.frames * info.channels));
  std::vector<int16_t> block(static_cast<size_t>(4096 * info.channels));
  sf_command(sf, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  while (!(stop && *stop)) {
    sf_count_t got = sf_readf_short(sf, block.data(), 4096);
    if (got <= 0) break;
    data.insert(data.end(), block.begin(), block.begin() + got * info.channels);
  }
  return data;
}

}  // namespace

namespace {

// What opening a sound file tells: its length, channels and rate.
struct Header {
  SF_INFO info{};
  bool opened = false;
  std::string error;  // why it could not be opened
};

Header ReadHeader(const std::filesystem::path& file) {
  Header h;
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &h.info);
  if (!sf) {
    h.error = sf_strerror(nullptr);
    return h;
  }
  h.opened = true;
  sf_close(sf);
  return h;
}

// Headers read ahead on workers (ReadHeadersAhead), by file, until the clip loads.
struct AheadHeader {
  std::shared_future<std::vector<Header>> headers;
  size_t index = 0;
};

std::map<std::filesystem::path, AheadHeader>& Ahead() {
  static std::map<std::filesystem::path, AheadHeader> ahead;
  return ahead;
}

// Headers already read, by file, with the file's size and time when they
// were: a track loaded again (each time the music changes) is not opened
// again, half a millisecond of the frame, unless the file has changed.
struct KnownHeader {
  Header header;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
};

std::map<std::filesystem::path, KnownHeader>& Known() {
  static std::map<std::filesystem::path, KnownHeader> known;
  return known;
}

bool Stat(const std::filesystem::path& file, std::uintmax_t& size, std::filesystem::file_time_type& time) {
  std::error_code ec;
  size = std::filesystem::file_size(file, ec);
  if (!ec) time = std::filesystem::last_write_time(file, ec);
  return !ec;
}

Header TakeHeader(const std::filesystem::path& file) {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
  const bool stat = Stat(file, size, time);  // before the header is read: a change after it is seen next time
  Header h;
  if (auto it = Ahead().find(file); it != Ahead().end()) {
    h = it->second.headers.get()[it->second.index];
    Ahead().erase(it);
  } else if (auto k = Known().find(file); stat && k != Known().end() && k->second.size == size && k->second.time == time) {
    return k->second.header;
  } else {
    h = ReadHeader(file);
  }
  if (stat && h.opened) {
    Known()[file] = {h, size, time};
  } else {
    Known().erase(file);
  }
  return h;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
  Header h = TakeHeader(file);
  if (!h.opened) {
    Log::Error("AUDIO CLIP: cannot read '" + file.string() + "': " + h.error);
    return nullptr;
  }
  const SF_INFO& info = h.info;
  if (!Playable(info) || info.frames < 0) {
    Log::Error("AUDIO CLIP: '" + file.string() + "' has " + std::to_string(info.channels) +
               " channels; only mono and stereo sounds are played");
    return nullptr;
  }
  if (info.frames == 0 || info.frames >= (int64_t{1} << 31)) {
    // The header does not tell the length: decode now to learn it.
    SF_INFO again{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &again);
    std::vector<int16_t> data;
    if (sf && again.channels == info.channels) data = ReadAll(sf, again, nullptr);
    if (sf) sf_close(sf);
    return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::move(data));
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), file, info.channels, info.samplerate, info.frames));
}

void AudioClip::ReadHeadersAhead(std::string_view folder) {
  if (!CanStartThreads() || !Resources::IsSafePath(folder)) return;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(Resources::ResourcesRoot() / std::string(folder), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& f = it->path();
    if ((f.extension() == ".ogg" || f.extension() == ".wav") && it->is_regular_file(ec) && !Ahead().count(f))
      files.push_back(f);
  }
  std::sort(files.begin(), files.end());
  // A few workers, each reading every few files.
  const size_t workers = std::min<size_t>(4, files.size());
  for (size_t w = 0; w < workers; ++w) {
    std::vector<std::filesystem::path> part;
    for (size_t i = w; i < files.size(); i += workers) part.push_back(files[i]);
    auto headers = RunInBackground([part] {
                     std::vector<Header> read;
                     for (const auto& f : part) read.push_back(ReadHeader(f));
                     return read;
                   }).share();
    for (size_t k = 0; k < part.size(); ++k) Ahead()[part[k]] = {headers, k};
  }
}

// Decodes into data_, exactly frames_ × channels_ values (silence where the
// file ends early or cannot be read again).
void AudioClip::Decode() const {
  std::vector<int16_t> data;
  SF_INFO info{};
  SNDFILE* sf = sf_open(file_.c_str(), SFM_READ, &info);
  if (sf && Playable(info) && info.channels == channels_) {
    data = ReadAll(sf, info, &closing_);
  } else if (!closing_) {
    Log::Error("AUDIO CLIP: cannot decode '" + file_.string() + "'; it plays as silence");
  }
  if (sf) sf_close(sf);
  data.resize(static_cast<size_t>(frames_ * channels_));
  data_ = std::move(data);
  decoded_ = true;
}

void AudioClip::Prefetch() const {
  // Without threads (the browser) a clip is decoded when it first plays,
  // not all of them before the first frame.
  if (decoded_ || !CanStartThreads()) return;
  std::lock_guard lock(mutex_);
  if (!decoding_.valid()) decoding_ = std::async(std::launch::async, [this] { Decode(); }).share();
}

const std::vector<int16_t>& AudioClip::data() const {
  if (decoded_) return data_;
  std::shared_future<void> pending;
  {
    std::lock_guard lock(mutex_);
    if (!decoding_.valid()) decoding_ = std::async(std::launch::deferred, [this] { Decode(); }).share();
    pending = decoding_;
  }
  pending.wait();
  return data_;
}

void RegisterAudioClipLoader() {
  Resources::RegisterLoader<AudioClip>({".ogg", ".wav"}, [](const std::filesystem::path& file, std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return AudioClip::FromFile(file, std::move(name));
  });
}

}  // namespace bq
