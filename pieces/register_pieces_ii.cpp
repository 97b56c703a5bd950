#include "pieces/boom_bot.h"
#include "pieces/follow.h"
#include "pieces/lazer.h"
#include "pieces/lazer_controller.h"
#include "pieces/platform_mover.h"
#include "pieces/portal.h"
#include "pieces/sun_bot.h"
#include "pieces/switch_bot.h"
#include "pieces/waypoints.h"
#include "pieces/wind_bot.h"

// Portals, waypoint movers and followers, moving platforms and switch bots,
// lasers, and the bomb, sun and wind bots.
void RegisterPiecesTypesII() {
  auto& r = bq::TypeRegistry::Get();
  r.Add<Portal>("Portal");
  r.Add<Waypoints>("Waypoints");
  r.Add<Follow>("Follow");
  r.Add<PlatformMover>("PlatformMover");
  r.Add<SwitchBot>("SwitchBot");
  r.Add<Lazer>("Lazer");
  r.Add<LazerController>("LazerController");
  r.Add<BoomBot>("BoomBot");
  r.Add<SunBot>("SunBot");
  r.Add<WindBot>("WindBot");
}
