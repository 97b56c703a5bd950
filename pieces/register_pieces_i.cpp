/*
 * Enters eight component classes in the type registry, each under a string equal to its class
 * name.
 */
#include "pieces/blade_bot.h"
#include "pieces/box_controller.h"
#include "pieces/rotate_level_flipper_offset.h"
#include "pieces/saw_controller.h"
#include "pieces/star.h"
#include "pieces/star_controller.h"
#include "pieces/tutorial_arrow.h"
#include "pieces/zombie_controller.h"

// Boxes, zombies, saws and blade bots, stars, level rotation and the tutorial arrow.
void RegisterPiecesTypesI() {
  // Bound by reference, so the entries go into the registry that Get returns and not into a local
  // copy.
  auto& r = bq::TypeRegistry::Get();
  r.Add<BoxController>("BoxController");
  r.Add<ZombieController>("ZombieController");
  r.Add<SawController>("SawController");
  r.Add<BladeBot>("BladeBot");
  r.Add<StarController>("StarController");
  r.Add<Star>("Star");
  r.Add<RotateLevelFlipperOffset>("RotateLevelFlipperOffset");
  r.Add<TutorialArrow>("TutorialArrow");
}
