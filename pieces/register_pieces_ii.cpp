#include "pieces/boom_bot.h"
#include "pieces/follow.h"
#include "pieces/platform_mover.h"
#include "pieces/portal.h"
#include "pieces/switch_bot.h"
#include "pieces/wind_bot.h"

// Portals, waypoint movers and followers, moving platforms and switch bots,
// lasers, and the bomb, sun and wind bots.
void RegisterPiecesTypesII() {
  auto& r = bq::TypeRegistry::Get();
  r.Add<Portal>("Portal");
  r.Add<Follow>("Follow");
  r.Add<PlatformMover>("PlatformMover");
  r.Add<SwitchBot>("SwitchBot");
  r.Add<BoomBot>("BoomBot");
  r.Add<WindBot>("WindBot");
}
