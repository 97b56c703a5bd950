/*
 * Checks the level-to-world lookup on the shipped table, then parsing on JSON text held in the
 * test, then loading by assets folder. Lookups go through a table object, while Get serves a
 * shared one that follows the current assets root. The last test therefore moves that root and
 * puts it back.
 */
#include "core/world_table.h"

#include "platform/engine/log.h"
#include "tests/support/game_fixture.h"

namespace {

using bq::test::GameTest;

// The shipped table: three worlds of 24 levels, the gates at 70 and 130 stars.
TEST_F(GameTest, TheShippedWorldTableHoldsTheWorldsAndTheirGates) {
  const WorldTable& t = WorldTable::Get();
  ASSERT_EQ(t.worlds.size(), 3u);
  struct Case {
    int level;
    const char* title;  // of the level's world; null: none
  } cases[] = {{-3, "1/3 Forest World"}, {1, "1/3 Forest World"}, {24, "1/3 Forest World"}, {25, "2/3 Portal World"},
               {48, "2/3 Portal World"}, {49, "3/3 Ice World"},    {72, "3/3 Ice World"},    {73, nullptr}};
  for (const Case& c : cases) {
    // Levels below 1 still belong to the first world, as -3 shows, but a level past the last world
    // has none.
    const World* w = t.WorldOf(c.level);
    if (!c.title) {
      EXPECT_EQ(w, nullptr) << c.level;
      continue;
    }
    ASSERT_NE(w, nullptr) << c.level;
    EXPECT_EQ(w->title, c.title) << c.level;
  }
  for (int level = 1; level <= 73; ++level) {
    const World* gate = t.GateAfter(level);
    // A gate belongs to the world being entered and is found from the last level before it: 24
    // gives 70, 48 gives 130. Level 72 has no world after it, so it counts as 0.
    const int stars = level == 24 ? 70 : level == 48 ? 130 : 0;
    EXPECT_EQ(gate ? gate->starsToEnter : 0, stars) << level;
  }
  EXPECT_EQ(t.Page(1)->background, "ForestBackground");
  EXPECT_EQ(t.Page(3)->brokenBoxEffect, "Effect_IceBrokenBox");
  EXPECT_EQ(t.Page(0), nullptr);
  EXPECT_EQ(t.Page(4), nullptr);
}

TEST(WorldTableRead, ABadTableIsRefusedNamingWhereItIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"worlds":[{"firstLevel":1,"lastLevel":"24"}]})", "Worlds.json: field 'worlds': [0]: field 'lastLevel': expected a whole number"},
      {R"({"worlds":[{"firstLevel":1,"lastLevel":24,"stars":3}]})", "Worlds.json: field 'worlds': [0]: unknown field 'stars'"},
      {R"({"worlds":[{"firstLevel":1,"lastLevel":24},{"firstLevel":26,"lastLevel":48}]})",
       "Worlds.json: worlds[1]: firstLevel 26 should be 25"},
      {R"({"worlds":[{"firstLevel":1,"lastLevel":0}]})", "Worlds.json: worlds[0]: lastLevel comes before firstLevel"},
      {R"({"worlds":[)", "Worlds.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    WorldTable t;
    // Two blank worlds play the table already loaded, so a refused read that emptied it would
    // show.
    t.worlds.resize(2);
    std::string err;
    EXPECT_FALSE(WorldTable::Read(c.text, "Worlds.json", t, err)) << c.text;
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(t.worlds.size(), 2u) << "a refused table leaves the old one";
  }
  WorldTable t;
  std::string err;
  ASSERT_TRUE(WorldTable::Read(R"({"worlds":[{"firstLevel":1,"lastLevel":2},{"firstLevel":3,"lastLevel":3,"starsToEnter":5}]})",
                               "Worlds.json", t, err))
      << err;
  EXPECT_EQ(t.GateAfter(2)->starsToEnter, 5);
  // The pointer leads into the table's own vector, so it lasts only while that vector is
  // unchanged.
  EXPECT_EQ(t.WorldOf(3), &t.worlds[1]);
}

TEST(WorldTableGet, AnAssetsFolderWithoutATableLogsItAndHasNoWorlds) {
  bq::Template::RegisterResourceLoader();
  bq::Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES "/menu");
  bq::LogCapture log;
  EXPECT_TRUE(WorldTable::Get().worlds.empty());
  // The second call must not log again: the count below stays 1.
  EXPECT_TRUE(WorldTable::Get().worlds.empty());
  EXPECT_EQ(log.Count("WORLD TABLE: no Worlds.json in " + bq::Resources::ResourcesRoot().string()), 1);
  // Changing the root makes the next Get load again, even after a failed load.
  bq::Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
  EXPECT_EQ(WorldTable::Get().worlds.size(), 3u);
}

}  // namespace
