#pragma once
// The one table of the game's component types (frontend/game_types.cpp):
// every type a scene or template may name, with the engine's own. The
// executable, the replays and the tests call it once before loading data.
void RegisterGameTypes();
