/*
 * Decodes a JSON list of worlds, checks it, and answers lookups by level and by page. Text handed
 * to Read and the cached resource used by Get both pass through ReadJson, so the lookups can rely
 * on level ranges that ascend without gaps. Get refills one shared table in place when the
 * resource object changes, so World pointers taken from it must not be kept across a later Get.
 */
#include "core/world_table.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/load_context.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"

void World::Describe(bq::RecordBuilder<World>& b) {
  b.Field("firstLevel", &World::firstLevel);
  b.Field("lastLevel", &World::lastLevel);
  b.Field("starsToEnter", &World::starsToEnter);
  b.Field("title", &World::title);
  b.Field("background", &World::background);
  b.Field("music", &World::music);
  b.Field("brokenBoxEffect", &World::brokenBoxEffect);
}

void WorldTable::Describe(bq::RecordBuilder<WorldTable>& b) { b.Field("worlds", &WorldTable::worlds); }

namespace {

bool ReadJson(const nlohmann::json& j, const std::string& file, WorldTable& out, std::string& err) {
  bq::LoadContext ctx;
  ctx.file = file;
  WorldTable table;
  std::string inner;
  if (!bq::FieldCodec<WorldTable>::Read(j, table, ctx, inner)) return err = file + ": " + inner, false;
  // The worlds follow each other without a gap, so every level has one.
  int next = 1;
  // With worlds 1-10 and 11-20, next goes 1, 11, 21. A second world starting at 12 is refused with
  // "firstLevel 12 should be 11".
  for (size_t i = 0; i < table.worlds.size(); ++i) {
    const World& w = table.worlds[i];
    const std::string at = file + ": worlds[" + std::to_string(i) + "]: ";
    if (w.firstLevel != next) return err = at + "firstLevel " + std::to_string(w.firstLevel) + " should be " + std::to_string(next), false;
    if (w.lastLevel < w.firstLevel) return err = at + "lastLevel comes before firstLevel", false;
    next = w.lastLevel + 1;
  }
  // Assigned only after every check has passed, so a failed read leaves out as it was.
  out = std::move(table);
  return true;
}

}  // namespace

bool WorldTable::Read(std::string_view text, const std::string& file, WorldTable& out, std::string& err) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return err = file + ": not valid JSON", false;
  return ReadJson(j, file, out, err);
}

const WorldTable& WorldTable::Get() {
  static std::shared_ptr<bq::Template> source;
  static bool read = false;
  static WorldTable table;
  // The resource cache keeps the file while this holds it; a new assets
  // folder drops the cache, and the table is read again from the new one.
  std::shared_ptr<bq::Template> file = bq::Resources::TryLoad<bq::Template>(string_Worlds);
  // A missing file gives null, which equals the initial source; the read flag still lets the first
  // call through to log it, and later calls return here without logging again.
  if (read && file == source) return table;
  read = true;
  source = file;
  table = {};
  std::string err;
  if (!file)
    bq::Log::Error(std::string("WORLD TABLE: no ") + string_Worlds + ".json in " + bq::Resources::ResourcesRoot().string());
  else if (!ReadJson(file->root(), file->path, table, err))
    bq::Log::Error("WORLD TABLE: " + err);
  return table;
}

const World* WorldTable::WorldOf(int level) const {
  // The first range ending at or after the level wins, which needs ascending worlds: with 1-10 and
  // 11-20, level 11 gives the second and 21 gives null.
  for (const World& w : worlds)
    if (level <= w.lastLevel) return &w;
  return nullptr;
}

const World* WorldTable::GateAfter(int level) const {
  // Writing i + 1 < size leaves out the last world, which has nothing behind it, and avoids an
  // unsigned wrap-around when the list is empty.
  for (size_t i = 0; i + 1 < worlds.size(); ++i)
    if (worlds[i].lastLevel == level) return &worlds[i + 1];
  return nullptr;
}

const World* WorldTable::Page(int page) const {
  if (page < 1 || page > static_cast<int>(worlds.size())) return nullptr;
  return &worlds[static_cast<size_t>(page - 1)];
}
