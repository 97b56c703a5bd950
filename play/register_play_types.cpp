/*
 * Registers the components of play with the shared type registry, each under its class name as
 * text.
 */
#include "core/register_types.h"
#include "platform/engine/type_info.h"
#include "play/attempt_recorder.h"
#include "play/box_highlight.h"
#include "play/gameplay_controller.h"
#include "play/player_and_cage_controller.h"
#include "play/solution_demo.h"
#include "play/stuck_level_watch.h"
#include "play/tap_rings.h"
#include "play/touch_controller.h"

void RegisterPlayTypes() {
  auto& registry = bq::TypeRegistry::Get();
  // Template JSON names a component by such a string in its "type" entry, so a name changed here
  // must change in the data too.
  registry.Add<GameplayController>("GameplayController");
  registry.Add<PlayerAndCageController>("PlayerAndCageController");
  registry.Add<StuckLevelWatch>("StuckLevelWatch");
  registry.Add<TouchController>("TouchController");
  registry.Add<BoxHighlight>("BoxHighlight");
  registry.Add<AttemptRecorder>("AttemptRecorder");
  registry.Add<TapRings>("TapRings");
  registry.Add<SolutionDemo>("SolutionDemo");
}
