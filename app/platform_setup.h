#pragma once
// Installs the engine's platform systems into an engine and registers their
// component types: one line per module in InstallPlatform.
#include "app/host_options.h"
#include "platform/engine/engine.h"

namespace bq {

void InstallPlatform(Engine& engine, HostOptions& options);

}  // namespace bq
