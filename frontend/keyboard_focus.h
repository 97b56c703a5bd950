#pragma once
// The interface focus with the game's ring art.
namespace bq {
class Engine;
}

/// Installs the interface focus (after the UISystem) and gives it the ring.
void InstallKeyboardFocus(bq::Engine& engine);
