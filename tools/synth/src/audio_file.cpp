/*
 * Writes interleaved float samples to disk as 16-bit WAV or Ogg Vorbis, chosen by the file name.
 * WriteAudio is the entry point and the two writers behind it report failure by throwing. The Ogg
 * path feeds samples through the encoder in chunks, and each chunk's packets go into pages and
 * then to the file before the next is read.
 */
#include "tools/synth/src/audio_file.h"

#include <ogg/ogg.h>
#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "tools/synth/src/dsp.h"

namespace synth {

namespace {

void WriteWav(const std::string& path, const std::vector<float>& samples, int channels) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(kSampleRate);
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // No handle exists after a failed open, so the null argument asks libsndfile for its general
    // error.
    if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    // sf_writef_float counts frames, not samples: 100 stereo samples are 50 frames. Close before
    // the check, so that the throw does not leak the handle.
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    if (written != frames) throw std::runtime_error("short write to " + path);
}

// The Ogg stream serial number is normally random; deriving it from the file
// name makes the same input produce the same bytes, so regenerating the
// assets leaves the repository unchanged.
int SerialFor(const std::string& path) {
    std::uint32_t h = 2166136261u;
    // FNV-1a over the bytes after the last slash, so the directory has no influence. Without a
    // slash, npos + 1 wraps to 0 and the whole path is hashed.
    for (unsigned char c : path.substr(path.find_last_of('/') + 1)) h = (h ^ c) * 16777619u;
    // Dropping the top bit keeps the serial non-negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

void WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, double quality) {
    // The deleter closes the file on each way out, including the throws below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(kSampleRate), static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused the settings for " + path);
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "brisquel-synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SerialFor(path));
    bool ok = true;
    // After one failed write, ok stays false and further writes are skipped; the error is thrown
    // only once the encoder has been released.
    auto writePage = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, page.header_len, file.get()) == static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, page.body_len, file.get()) == static_cast<std::size_t>(page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // A Vorbis stream must open with these three headers in this order.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing ends the header pages here, because Vorbis audio has to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    const std::size_t frames = samples.size() / channels;
    constexpr std::size_t kChunk = 4096;
    // The <= allows one last pass with count 0, which tells the encoder that the input is over.
    // 10000 frames run as 4096, 4096, 1808 and 0; an empty input still gets its end mark.
    for (std::size_t done = 0; done <= frames;) {
        const std::size_t count = std::min(kChunk, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            // The encoder wants one array per channel, so the interleaved samples are split up.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t n = 0; n < count; ++n) {
                for (int c = 0; c < channels; ++c) buffer[c][n] = samples[(done + n) * channels + c];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        }
        // One chunk may complete several blocks or none, so drain until the encoder asks for more.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
            }
        }
        // done no longer advances at this point, so without the break the loop would not end.
        if (count == 0) break;
        done += count;
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);
    // Release in reverse order of setup; dsp refers to info, which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) throw std::runtime_error("short write to " + path);
}

}  // namespace

void WriteAudio(const std::string& path, const std::vector<float>& samples, int channels, double quality) {
    // The match is case-sensitive and needs a character before the suffix. Any other name is
    // written as Ogg, and quality matters only there.
    const bool wav = path.size() > 4 && path.substr(path.size() - 4) == ".wav";
    if (wav) WriteWav(path, samples, channels);
    else WriteOgg(path, samples, channels, quality);
}

}  // namespace synth
