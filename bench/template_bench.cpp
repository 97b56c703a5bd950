// Instantiating a 300-entity template against parsing the same bytes with
// nlohmann-json alone.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "platform/engine/type_info.h"

namespace {

// One number of each sort, a string and an entity reference, so instantiation goes through several
// kinds of field. The described names must equal the keys MakeTemplate writes.
class BenchBox : public bq::Component {
 public:
  float health = 100;
  int kind = 0;
  std::string label;
  bq::Ref<bq::Entity> target;
  static void Describe(bq::TypeBuilder<BenchBox>& t) {
    t.Field("health", &BenchBox::health);
    t.Field("kind", &BenchBox::kind);
    t.Field("label", &BenchBox::label);
    t.Field("target", &BenchBox::target);
  }
};

// Each box targets its own group by id: boxes of group 3 hold "#g3", matching the id "g3".
std::string MakeTemplate() {
  nlohmann::json root = {{"name", "Level"}, {"children", nlohmann::json::array()}};
  for (int g = 0; g < 30; ++g) {
    nlohmann::json group = {{"name", "Group" + std::to_string(g)}, {"id", "g" + std::to_string(g)},
                            {"position", {g * 0.1, 0}}, {"children", nlohmann::json::array()}};
    // nlohmann-json reads a braced list of pairs that start with a string as an object and other
    // lists as arrays. So position becomes an array, and the extra braces around components make
    // an array of one object.
    for (int i = 0; i < 9; ++i)
      group["children"].push_back({{"name", "Box"},
                                   {"tag", "Box"},
                                   {"layer", 9},
                                   {"position", {i * 0.2, g * 0.2}},
                                   {"rotation", 15 * i},
                                   {"components",
                                    {{{"type", "BenchBox"}, {"health", 50 + i}, {"kind", i % 3}, {"label", "box"},
                                      {"target", "#g" + std::to_string(g)}}}}});
    root["children"].push_back(group);
  }
  return root.dump();  // 1 + 30 + 270 = 301 entities
}

// Built on the first call and kept, so both benchmarks work from identical bytes.
const std::string& Bytes() {
  static const std::string bytes = MakeTemplate();
  return bytes;
}

// The parsed document dies at the end of each pass, so freeing it is timed too.
void BM_ParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto j = nlohmann::json::parse(Bytes());
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_ParseOnly);

void BM_Instantiate(benchmark::State& state) {
  bq::TypeRegistry::Get().Add<BenchBox>("BenchBox");
  bq::Engine engine;
  // Parsed once, outside the loop, so the timing covers instantiation alone.
  auto tmpl = bq::Template::FromJson(nlohmann::json::parse(Bytes()), "bench.json");
  for (auto _ : state) {
    bq::Entity* root = engine.Instantiate(*tmpl);
    benchmark::DoNotOptimize(root);
    // Untimed teardown; without it each iteration would leave another 301 entities in the engine.
    state.PauseTiming();
    engine.Destroy(root);
    engine.Tick(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate);

}  // namespace

BENCHMARK_MAIN();
