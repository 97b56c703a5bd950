// Every scene and template loads, and every sprite, sound, music, font and
// template path it names resolves to a real asset.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/sound_controller.h"
#include "core/world_table.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = BRISQUEL_SOURCE_ASSETS;

// Gives resource paths as the loader wants them, relative to base and without ".json":
// base/Prefabs/a.json becomes "Prefabs/a". Sorting keeps the order of tests and failures
// independent of the file system.
std::vector<std::string> DataFiles(const fs::path& folder, const fs::path& base) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // These end in .json as well, but are not listed as templates or scenes to load.
    if (name.ends_with(".solution.json") || name.ends_with(".skel.json")) continue;
    std::string rel = fs::relative(e.path(), base).string();
    if (rel == std::string(WorldTable::string_Worlds) + ".json") continue;  // the world table, not a template
    out.push_back(rel.substr(0, rel.size() - 5));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class AssetReferences : public bq::test::GameTest {
 protected:
  /// Lines that say something the data names could not be found or read.
  static std::vector<std::string> Problems(const bq::LogCapture& log) {
    // An Error line counts whatever it says, a line of another level only when it holds one of the
    // phrases, and an Info line never.
    std::vector<std::string> out;
    for (auto& l : log.Lines())
      if (l.level != bq::LogLevel::Info &&
          (l.text.find("not found") != std::string::npos || l.text.find("could not load") != std::string::npos ||
           l.text.find("no font") != std::string::npos || l.text.find("cannot") != std::string::npos ||
           l.level == bq::LogLevel::Error))
        out.push_back(l.text);
    return out;
  }
};

TEST_F(AssetReferences, EveryTemplateLoadsWithEverythingItNames) {
  auto templates = DataFiles(kAssets / "Resources", kAssets / "Resources");
  // An empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(templates.empty());
  for (const std::string& path : templates) {
    // A fresh capture for each template, so a problem is reported against the path that caused it.
    bq::LogCapture log;
    auto t = bq::Resources::Load<bq::Template>(path);
    ASSERT_TRUE(t) << path;
    bq::Entity* e = engine.Instantiate(*t);
    EXPECT_NE(e, nullptr) << path;
    // One frame runs with the entity alive and one after its removal, so that messages from both
    // are in the log before it is read.
    Frame();
    if (e) engine.Destroy(e);
    Frame();
    for (auto& p : Problems(log)) ADD_FAILURE() << path << ": " << p;
  }
}

TEST_F(AssetReferences, EverySceneLoadsWithEverythingItNames) {
  for (const std::string& scene : DataFiles(kAssets / "Scenes", kAssets / "Scenes")) {
    bq::LogCapture log;
    EXPECT_TRUE(engine.LoadSceneNow(scene)) << scene;
    // Running on for a moment also catches what is logged after the load itself.
    Run(0.1);
    for (auto& p : Problems(log)) ADD_FAILURE() << "Scenes/" << scene << ": " << p;
  }
}

TEST_F(AssetReferences, EverySoundTheGamePlaysExists) {
  // Two names are listed by hand; the macro list adds the rest, turning each identifier into a
  // string with #n, so a sound added to that list is checked here without further work.
  std::vector<std::string> names = {"snd_clickButton", "snd_endingTextPop"};
#define BQ_SOUND_NAME(n) names.push_back(#n);
  BQ_POOLED_SOUNDS(BQ_SOUND_NAME)
#undef BQ_SOUND_NAME
  for (auto& n : names) EXPECT_TRUE(fs::exists(kAssets / "Resources/Sounds" / (n + ".ogg"))) << n;
  for (const char* m : {"Upbeat Casual Loop", "Tutorial Music MSTR Full Track", "Upbeat ukelele - 2.25",
                        "Zorvan - Super Happy theme", "Ending Theme"})
    EXPECT_TRUE(fs::exists(kAssets / "Resources/Music" / (std::string(m) + ".ogg"))) << m;
}

TEST_F(AssetReferences, EveryWorldOfTheTableHasItsBackgroundMusicAndEffect) {
  bq::LogCapture log;
  const WorldTable& table = WorldTable::Get();
  // The count is fixed, so adding or removing a world means changing it here. It also keeps the
  // loop from running over an empty table.
  ASSERT_EQ(table.worlds.size(), 3u);
  for (const World& w : table.worlds) {
    // Only the background is really loaded, so the captured log speaks for it; music and effect
    // are checked just for being there.
    EXPECT_TRUE(bq::Resources::Load<bq::Template>(w.background)) << w.title;
    EXPECT_TRUE(fs::exists(kAssets / "Resources/Music" / (w.music + ".ogg"))) << w.title;
    EXPECT_TRUE(fs::exists(kAssets / "Resources/Prefabs/Effect" / (w.brokenBoxEffect + ".json"))) << w.title;
  }
  for (auto& p : Problems(log)) ADD_FAILURE() << p;
}

TEST_F(AssetReferences, NoPlaceholderRemains) {
  for (auto& e : fs::recursive_directory_iterator(kAssets)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    // The search is case-sensitive, hence both spellings. It looks at the file's own name, not its
    // folders.
    for (const char* word : {"placeholder", "Placeholder", "TODO", "dummy"})
      EXPECT_EQ(name.find(word), std::string::npos) << e.path();
    if (e.path().extension() == ".json" || e.path().extension() == ".svg") {
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text.find("placeholder"), std::string::npos) << e.path();
    }
  }
}

}  // namespace
