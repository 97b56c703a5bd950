#include "core/register_types.h"

// The level pieces register in two halves, each in its own file, so the two
// can grow without touching each other.
void RegisterPiecesTypesI();
void RegisterPiecesTypesII();

// Stands in until the second half has its own definition.
__attribute__((weak)) void RegisterPiecesTypesII() {}

void RegisterPiecesTypes() {
  RegisterPiecesTypesI();
  RegisterPiecesTypesII();
}
