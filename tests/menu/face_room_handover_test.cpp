#include <algorithm>

#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "tests/menu/menu_fixture.h"

namespace bq::test {
namespace {

// A bare menu whose face room is a small stand-in template.
constexpr const char* kMenu = R"({"name":"Menu","children":[
  {"name":"Camera","id":"cam","components":[{"type":"Camera","orthographicSize":540}]},
  {"name":"Black","id":"black","components":[{"type":"SpriteRenderer"}]},
  {"name":"Face Pos","id":"face","position":[-2160,0]},
  {"name":"Controller","components":[{"type":"MenuController","UICamera":"#cam","blackBackground":"#black",
    "cameraPosFaceRoom":"#face"}]}]})";

class FaceRoomHandOverTest : public MenuTest {
 protected:
  FaceRoomHandOverTest() : MenuTest(BRISQUEL_TEST_FIXTURES "/menu") {}
};

TEST_F(FaceRoomHandOverTest, TheRoomComesAfterTheFadeAndIsSwitchedOffAndOnOnce) {
  SeenFaceRoom();
  Spawn(kMenu);
  MenuController* m = MenuController::com.get();
  ASSERT_NE(m, nullptr);
  Seconds(0.1);
  LogCapture log;
  m->LoadFaceRoom();
  // Speed 4 over physics steps of 0.02 s: about a quarter of a second.
  Seconds(0.2);
  EXPECT_EQ(engine.Find("FaceRoom UI"), nullptr);
  EXPECT_GT(m->blackBackground->color.a, 0.5f);
  EXPECT_LT(m->blackBackground->color.a, 1.f);
  std::vector<bool> seen;
  for (int i = 0; i < 20; ++i) {
    Frame(kFrame);
    for (auto& e : engine.entities())
      if (e->IsAlive() && e->name == "FaceRoom UI") seen.push_back(e->activeSelf());
  }
  EXPECT_TRUE(log.Contains("DONE LERPING BACKGROUND!"));
  EXPECT_FALSE(log.Contains("Couldn't Load FaceRoom!"));
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen.back());
  EXPECT_LE(std::count(seen.begin(), seen.end(), false), 1);  // off for at most the one frame
  int rooms = 0;
  for (auto& e : engine.entities()) rooms += e->IsAlive() && e->name == "FaceRoom UI";
  EXPECT_EQ(rooms, 1);
  EXPECT_EQ(m->blackBackground->color, (Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(m->UICamera->entity().position().x, -2160.f);
}

TEST_F(FaceRoomHandOverTest, ANewFadeStopsTheOneRunning) {
  SeenFaceRoom();
  Spawn(kMenu);
  MenuController* m = MenuController::com.get();
  Seconds(0.1);
  m->LoadFaceRoom();
  Seconds(0.05);
  // Closing while the fade to black still runs: only the fade back goes on.
  m->FaceRoomClosed(nullptr);
  Seconds(1);
  EXPECT_EQ(m->blackBackground->color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(engine.Find("FaceRoom UI"), nullptr);
}

}  // namespace
}  // namespace bq::test
