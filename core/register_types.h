#pragma once
// Registration of the game's component types, one function per folder, so
// that scenes and templates can name them. RegisterGameTypes() calls all of
// them (and the platform's); the executable and the tests call it once.
void RegisterCoreTypes();
void RegisterPlayTypes();
void RegisterPiecesTypes();
void RegisterFaceroomTypes();
void RegisterFrontendTypes();
void RegisterGameTypes();
