#include <gtest/gtest.h>

#include "platform/render/frame_time_log.h"
#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

TEST_F(RenderTest, OnDemandFramesAreDrawnOnlyWhenTheirPixelsAreRead) {
  render->SetDrawOnDemand(true);
  auto* s = AddSprite("s", Solid(40, 40, Color(1, 0, 0)));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(render->lastDrawCount(), 0);  // nothing drawn yet
  s->entity().SetPosition({0.5f, 0, 0});
  pixels = window->ReadPixels();  // the current frame, drawn now
  EXPECT_EQ(render->lastDrawCount(), 1);
  EXPECT_EQ(At(150, 100), kRed);
  EXPECT_EQ(At(100, 100), kWhite);
  pixels = window->ReadPixels();  // no new frame since: not drawn again
  EXPECT_EQ(At(150, 100), kRed);
  render->SetDrawOnDemand(false);
  s->entity().SetPosition({-0.5f, 0, 0});
  Draw();  // every frame again
  EXPECT_EQ(At(50, 100), kRed);
  EXPECT_EQ(At(150, 100), kWhite);
}

TEST(FrameTimeLog, WorstAndNinetyNinthPercentile) {
  struct Case {
    std::vector<int64_t> micros;
    double worst;
    int worstFrame;
    double p99;
  };
  std::vector<int64_t> hundred(100, 16000);
  hundred[40] = 90000;  // one stall in a hundred frames is the one per cent above the 99th percentile
  std::vector<int64_t> thousand(1000, 16700);
  for (int i : {10, 500, 900}) thousand[static_cast<size_t>(i)] = 40000;
  thousand[700] = 25000;  // four slow frames in a thousand stay above the 99th percentile
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{16667}, 16.667, 1, 16.667},
      {hundred, 90, 41, 16},
      {thousand, 40, 11, 16.7},
  };
  for (const Case& c : cases) {
    auto s = FrameTimeLog::Summarize(c.micros);
    EXPECT_EQ(s.frames, static_cast<int>(c.micros.size()));
    EXPECT_DOUBLE_EQ(s.worstMs, c.worst);
    EXPECT_EQ(s.worstFrame, c.worstFrame);
    EXPECT_DOUBLE_EQ(s.p99Ms, c.p99);
  }
}

}  // namespace
}  // namespace bq::test
