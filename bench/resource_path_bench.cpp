// The check that keeps a resource inside the assets' Resources folder, as a
// level load runs it on each cache miss: resolving one sprite path to its
// file. "TwoPassesOfTwoCanonicals" is how the check used to run (the root and
// the path made canonical, twice per miss), for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/resources.h"

namespace {

namespace fs = std::filesystem;

const char* const kPaths[] = {"Textures/Ground/grass_tile", "Textures/UI/btn_back", "Prefabs/Levels/Level_3",
                              "Textures/Pieces/bomb_bot"};

void Setup() { bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS); }

bool OldIsSafePath(std::string_view path) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(bq::Resources::ResourcesRoot(), ec);
  fs::path full = fs::weakly_canonical(bq::Resources::ResourcesRoot() / std::string(path), ec);
  if (ec) return false;
  auto [rootEnd, at] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  return rootEnd == root.end();
}

void TwoPassesOfTwoCanonicals(benchmark::State& state) {
  Setup();
  const std::vector<std::string> exts = {".json", ".svg", ".png"};
  for (auto _ : state)
    for (const char* p : kPaths) {
      bool ok = OldIsSafePath(p) && OldIsSafePath(p);
      for (auto& e : exts) {
        std::error_code ec;
        if (ok && fs::is_regular_file(bq::Resources::ResourcesRoot() / (std::string(p) + e), ec)) break;
      }
      benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(TwoPassesOfTwoCanonicals);

void ResolveChecked(benchmark::State& state) {
  Setup();
  const std::vector<std::string> exts = {".json", ".svg", ".png"};
  for (auto _ : state)
    for (const char* p : kPaths) {
      bool refused = false;
      auto file = bq::Resources::ResolveChecked(p, exts, refused);
      benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(ResolveChecked);

}  // namespace

BENCHMARK_MAIN();
