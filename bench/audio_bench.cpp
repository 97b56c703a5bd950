// The main thread's share of playing music on a real OpenAL device: the frame
// end that hands a level's track (decoded already) to the output, and an
// ordinary frame while it plays. Run by hand, with OpenAL Soft's null driver
// when the machine has no sound card (it mixes like a real one):
//   ALSOFT_DRIVERS=null build/release/bench/bench_audio
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

const char* const kTracks[] = {"Upbeat Casual Loop", "Zorvan - Super Happy theme", "Ending Theme",
                               "Tutorial Music MSTR Full Track", "Upbeat ukelele - 2.25"};

struct Track {
  std::string name;
  int channels = 2, frequency = 44100;
  std::vector<int16_t> samples;
};

// The track decoded once; each start plays a fresh copy, as a level that
// loads its music anew does.
const Track& Decoded(int index) {
  static std::vector<std::unique_ptr<Track>> tracks(std::size(kTracks));
  auto& t = tracks[static_cast<size_t>(index)];
  if (!t) {
    bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    bq::RegisterAudioTypes();
    auto clip = bq::Resources::Load<bq::AudioClip>(std::string("Music/") + kTracks[index]);
    t = std::make_unique<Track>();
    t->name = kTracks[index];
    if (clip) {
      t->channels = clip->channels();
      t->frequency = clip->frequency();
      t->samples = clip->data();
    }
  }
  return *t;
}

struct Player {
  bq::Engine engine;
  bq::AudioSystem* audio = nullptr;
  bq::AudioSource* source = nullptr;
  Player() {
    bq::Log::SetConsole(false, false);
    audio = &bq::AudioSystem::Install(engine, bq::AudioBackend::Device);
    source = engine.CreateEntity("Music")->AddComponent<bq::AudioSource>();
    source->playOnAwake = false;
    source->group = bq::AudioGroup::Music;
    source->loop = true;
    source->volume = 0.4f;
  }
};

// Play() and the frame end that starts the track on the output.
void BM_StartMusic(benchmark::State& state) {
  const Track& track = Decoded(static_cast<int>(state.range(0)));
  state.SetLabel(track.name + " (" + std::to_string(track.samples.size() * 2 / 1000) + " kB)");
  if (track.samples.empty()) return state.SkipWithError("the track could not be read");
  Player p;
  if (!p.audio->hasOutput()) return state.SkipWithError("no sound device (ALSOFT_DRIVERS=null opens OpenAL's null one)");
  for (auto _ : state) {
    state.PauseTiming();
    p.source->clip = std::make_shared<bq::AudioClip>(track.name, track.channels, track.frequency, track.samples);
    state.ResumeTiming();
    p.source->Play();
    p.audio->EndOfFrame();
    state.PauseTiming();
    p.source->Stop();
    p.source->clip.reset();
    state.ResumeTiming();
  }
}
// A fixed count: copying each fresh clip (untimed) costs more than a streamed start.
BENCHMARK(BM_StartMusic)->DenseRange(0, static_cast<int>(std::size(kTracks)) - 1)->Iterations(100)->Unit(benchmark::kMillisecond);

// Loading a track by its resource path, as the music routine does when the
// level's world changes the music: its header is read, its samples are not.
void BM_LoadMusic(benchmark::State& state) {
  Decoded(0);  // the types registered, the assets root set
  const std::string path = std::string("Music/") + kTracks[state.range(0)];
  state.SetLabel(kTracks[state.range(0)]);
  for (auto _ : state) {
    bq::Resources::ClearCache();
    benchmark::DoNotOptimize(bq::Resources::Load<bq::AudioClip>(path));
  }
}
BENCHMARK(BM_LoadMusic)->DenseRange(0, static_cast<int>(std::size(kTracks)) - 1)->Unit(benchmark::kMillisecond);

// A frame of the audio system while the track plays (60 frames a second of
// game time, as fast as the machine goes; the device plays in real time).
void BM_FrameWhileMusicPlays(benchmark::State& state) {
  const Track& track = Decoded(0);
  if (track.samples.empty()) return state.SkipWithError("the track could not be read");
  Player p;
  if (!p.audio->hasOutput()) return state.SkipWithError("no sound device (ALSOFT_DRIVERS=null opens OpenAL's null one)");
  p.source->clip = std::make_shared<bq::AudioClip>(track.name, track.channels, track.frequency, track.samples);
  p.source->Play();
  p.engine.Tick(16667);
  for (auto _ : state) p.engine.Tick(16667);
  if (!p.source->isPlaying()) state.SkipWithError("the track stopped");
}
BENCHMARK(BM_FrameWhileMusicPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Large blocks always come fresh from the system and go back to it when
  // freed, so each start pays for its memory as a level's first start does,
  // instead of reusing the last iteration's warm pages.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
