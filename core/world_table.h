#pragma once
// The worlds of the game, in order: each one's levels, the stars needed to
// enter it, its level page's title, its background, music and broken-box
// effect. Read from the data file "Worlds" of the assets in use; the level
// controller, the boxes and the menu all take their numbers from here.
#include <string>
#include <vector>

#include "platform/engine/type_info.h"

struct World {
  int firstLevel = 1;
  int lastLevel = 1;
  /// Stars in total needed to go on into this world from the one before.
  int starsToEnter = 0;
  std::string title;
  std::string background;
  std::string music;
  std::string brokenBoxEffect;

  static void Describe(bq::RecordBuilder<World>& b);
};

class WorldTable {
 public:
  std::vector<World> worlds;

  static constexpr const char* string_Worlds = "Worlds";

  static void Describe(bq::RecordBuilder<WorldTable>& b);

  /// The table of the assets folder in use, read on first use (a missing or
  /// bad file is logged, naming the field at fault, and gives no worlds).
  static const WorldTable& Get();
  /// Reads a table from the JSON text of a file; on failure says where.
  static bool Read(std::string_view text, const std::string& file, WorldTable& out, std::string& err);

  /// The world a level belongs to; a level before the first belongs to the
  /// first, a level after the last to none.
  const World* WorldOf(int level) const;
  /// The world behind the star gate that ends at `level` (the last level of
  /// a world with another after it), or none.
  const World* GateAfter(int level) const;
  /// The world of level page `page` (1 for the first), or none.
  const World* Page(int page) const;
};
