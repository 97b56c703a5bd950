// Pictures of the shipped levels in play, for looking at them: with
// BRISQUEL_LEVEL_SHOTS set to a folder, each level's solution is replayed in
// a headless window and two frames are saved there, "Level_N_start.png" as
// the taps open and "Level_N_play.png" at the solution's shot time.
// BRISQUEL_LEVEL_SHOTS_ONLY="1,8" limits the levels. With
// BRISQUEL_LEVEL_SHOTS_EVERY=0.25 a contact sheet "Level_N_sheet.png" of 16
// quarter-size frames, that far apart from 1 s on, shows how the level plays.
// With BRISQUEL_LEVEL_SHOTS_OVERVIEW=1 the levels' opening frames go on
// sheets of 16 instead ("Overview_1.png", ...). Skipped otherwise.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "core/game_master.h"
#include "play/solution_replay.h"
#include "platform/render/png_io.h"
#include "platform/render/window.h"
#include "tests/levels/level_fixture.h"

namespace {

namespace fs = std::filesystem;

class LevelShots : public bq::test::LevelTest {
 protected:
  LevelShots() : LevelTest(std::getenv("BRISQUEL_LEVEL_SHOTS") != nullptr) {}
};

std::set<int> Only() {
  std::set<int> only;
  if (const char* s = std::getenv("BRISQUEL_LEVEL_SHOTS_ONLY")) {
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');) only.insert(std::atoi(item.c_str()));
  }
  return only;
}

// Frames of 1/4 size laid out 4 to a row.
class Sheet {
 public:
  static constexpr int kCols = 4, kRows = 4, kScale = 4;
  void Add(const std::vector<uint8_t>& rgba, int w, int h) {
    int fw = w / kScale, fh = h / kScale;
    if (pixels_.empty()) {
      w_ = fw * kCols;
      h_ = fh * kRows;
      pixels_.assign(static_cast<size_t>(w_) * h_ * 4, 0);
    }
    int ox = (count_ % kCols) * fw, oy = (count_ / kCols) * fh;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x)
        for (int c = 0; c < 4; ++c)
          pixels_[(static_cast<size_t>(oy + y) * w_ + ox + x) * 4 + c] =
              rgba[(static_cast<size_t>(y * kScale) * w + x * kScale) * 4 + c];
    ++count_;
  }
  bool full() const { return count_ >= kCols * kRows; }
  bool empty() const { return count_ == 0; }
  std::string Write(const fs::path& file) const { return bq::WritePng(file, pixels_, w_, h_); }

 private:
  std::vector<uint8_t> pixels_;
  int w_ = 0, h_ = 0, count_ = 0;
};

TEST_F(LevelShots, SavesTwoFramesOfEveryLevel) {
  const char* dir = std::getenv("BRISQUEL_LEVEL_SHOTS");
  if (!dir) GTEST_SKIP() << "set BRISQUEL_LEVEL_SHOTS to a folder to take pictures";
  ASSERT_TRUE(window);
  fs::create_directories(dir);
  std::set<int> only = Only();
  const char* every = std::getenv("BRISQUEL_LEVEL_SHOTS_EVERY");
  float step = every ? std::strtof(every, nullptr) : 0.f;
  bool overview = std::getenv("BRISQUEL_LEVEL_SHOTS_OVERVIEW") != nullptr;
  Sheet overviewSheet;
  int overviewPages = 0;
  auto flushOverview = [&] {
    ++overviewPages;
    EXPECT_EQ(overviewSheet.Write(fs::path(dir) / ("Overview_" + std::to_string(overviewPages) + ".png")), "");
    overviewSheet = Sheet();
  };
  for (int n = 1; n <= 72; ++n) {
    if (!only.empty() && !only.count(n)) continue;
    if (!fs::exists(Solution::FileFor(n))) continue;
    auto solution = Solution::Load(Solution::FileFor(n));
    ASSERT_TRUE(solution);
    float shot = solution->shotTime.value_or(solution->taps.empty() ? 2.f : solution->taps.back().time + 0.6f);
    bool startTaken = false;
    Sheet sheet;
    float next = 1.0f;
    SolutionReplay::Run(engine, *solution, [&](float t) {
      if (overview) {
        if (t < 1.05f) return true;
        overviewSheet.Add(window->ReadPixels(), window->drawableWidth(), window->drawableHeight());
        if (overviewSheet.full()) flushOverview();
        return false;
      }
      if (step > 0) {
        if (t >= next) {
          sheet.Add(window->ReadPixels(), window->drawableWidth(), window->drawableHeight());
          next += step;
        }
        if (sheet.full() || !GameMaster::isGameStart) {
          EXPECT_EQ(sheet.Write(fs::path(dir) / ("Level_" + std::to_string(n) + "_sheet.png")), "");
          return false;
        }
        window->Present();
        return true;
      }
      if (!startTaken && t >= 1.05f) {
        startTaken = true;
        EXPECT_EQ(window->SaveScreenshot(fs::path(dir) / ("Level_" + std::to_string(n) + "_start.png")), "");
      }
      if (t >= shot) {
        EXPECT_EQ(window->SaveScreenshot(fs::path(dir) / ("Level_" + std::to_string(n) + "_play.png")), "");
        return false;
      }
      window->Present();
      return true;
    });
    window->Present();
  }
  if (overview && !overviewSheet.empty()) flushOverview();
}

}  // namespace
