#pragma once
// The project's sorting layers, drawn in this order (later over earlier).
// An unknown name warns once and maps to "Default".
#include <string>
#include <string_view>
#include <vector>

namespace bq::sorting_layers {

/// "Background", "Platforms & Blocks Behind", "Default", "Player Cage",
/// "Foreground", "UI": pieces that stand behind the play field go to
/// "Platforms & Blocks Behind", the cage over the hero to "Player Cage".
const std::vector<std::string>& Names();
/// The draw rank of a layer name (its index in Names()).
int Rank(std::string_view name);
/// Whether the name is one of the layers (no warning).
bool Exists(std::string_view name);

}  // namespace bq::sorting_layers
