#pragma once
// Registers the object pool's component types for data files.
namespace bq {
void RegisterPoolTypes();
}
