/*
 * Looks layer names up in one fixed list whose order is the draw order, so a name's index is its
 * rank.
 */
#include "platform/render/sorting_layers.h"

#include <set>

#include "platform/engine/log.h"

namespace bq::sorting_layers {

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = {"Background", "Platforms & Blocks Behind", "Default",
                                                 "Player Cage", "Foreground", "UI"};
  return names;
}

bool Exists(std::string_view name) {
  for (auto& n : Names())
    if (n == name) return true;
  return false;
}

int Rank(std::string_view name) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    Log::Warning("RENDER: unknown sorting layer '" + std::string(name) + "', drawn as 'Default'");
  // This second call has to find its name: "Default" must stay in Names(), or Rank would call
  // itself without end. Its rank is 2.
  return Rank("Default");
}

}  // namespace bq::sorting_layers
