#include "tools/synth/src/audio_file.h"

#include <sndfile.h>

#include <stdexcept>

#include "tools/synth/src/dsp.h"

namespace synth {

void WriteAudio(const std::string& path, const std::vector<float>& samples, int channels, double quality) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(kSampleRate);
    info.channels = channels;
    const bool wav = path.size() > 4 && path.substr(path.size() - 4) == ".wav";
    info.format = wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    if (!wav) sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    if (written != frames) throw std::runtime_error("short write to " + path);
}

}  // namespace synth
