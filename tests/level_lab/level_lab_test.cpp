// The level lab's parts: the naive strategies it plays, the gates it checks,
// its score, its gates file, the helpers a level's games are spread over,
// and one real level measured end to end.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "tools/level_lab/helpers.h"
#include "tools/level_lab/measure.h"
#include "tools/level_lab/report.h"
#include "tools/level_lab/strategies.h"

namespace {

using lab::Box;
using lab::LevelReport;

// Names run B0, B1 and so on, and the third value grows by 0.3 with each, so the highest index is
// rightmost. The "right to left" check relies on that when it expects B2 first.
std::vector<Box> Boxes(int n) {
  std::vector<Box> b;
  for (int i = 0; i < n; ++i) b.push_back({"Blocks/B" + std::to_string(i), "wood", -1.f + 0.3f * static_cast<float>(i), 0});
  return b;
}

TEST(LevelLabStrategies, CoverEveryOrderOfUpToFourBoxesOnce) {
  // all at once, the two rows and every ordered choice of up to four boxes;
  // a box alone is the same taps as a one-box order, and one box is one strategy.
  struct Case {
    int boxes;
    // For three boxes: 3 fixed strategies (all at once and the two rows), 3 orders of one box, 6
    // of two and 6 of three make 18. With five boxes the orders stop at four taps, so 5 + 20 + 60
    // + 120 are added to the 3.
    size_t strategies;
  } cases[] = {{1, 1}, {2, 7}, {3, 18}, {5, 3 + 5 + 20 + 60 + 120}};
  for (const Case& c : cases) {
    auto s = lab::NaiveStrategies(Boxes(c.boxes));
    EXPECT_EQ(s.size(), c.strategies) << c.boxes << " boxes";
    std::set<std::string> names;
    // A set drops duplicates, so a smaller set than list means two strategies share a name, and
    // the lookup by name below would find only the first.
    for (const auto& st : s) names.insert(st.name);
    EXPECT_EQ(names.size(), s.size()) << "names repeat with " << c.boxes << " boxes";
  }
  auto s = lab::NaiveStrategies(Boxes(3));
  // Returns a copy of the taps. An unknown name fails the test and gives an empty list, so the
  // size assertions below stop before indexing into it, and the loop over "all at once" cannot
  // pass unnoticed for lack of taps.
  auto find = [&](const std::string& name) {
    for (const auto& st : s)
      if (st.name == name) return st.taps;
    ADD_FAILURE() << "no strategy " << name;
    return std::vector<SolutionTap>{};
  };
  auto rtl = find("right to left");
  ASSERT_EQ(rtl.size(), 3u);
  EXPECT_EQ(rtl[0].box, "Blocks/B2");
  // Two gaps of a row add up to 0.8 s, while the single gap of the two-box order below is 0.5 s.
  EXPECT_FLOAT_EQ(rtl[2].time, lab::kFirstTap + 0.8f);
  auto order = find("order: B1 > B0");
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].box, "Blocks/B1");
  EXPECT_FLOAT_EQ(order[1].time, lab::kFirstTap + 0.5f);
  for (const auto& t : find("all at once")) EXPECT_FLOAT_EQ(t.time, lab::kFirstTap);
}

TEST(LevelLabStrategies, RandomAttemptsTapEveryBoxInTimeOrderAndRepeatBySeed) {
  // Two generators with the same seed advance side by side. Comparing 20 rounds, not one, also
  // shows that both are left in the same state after each attempt.
  std::mt19937 a(5), b(5);
  for (int i = 0; i < 20; ++i) {
    auto x = lab::RandomStrategy(Boxes(4), a), y = lab::RandomStrategy(Boxes(4), b);
    ASSERT_EQ(x.taps.size(), 4u);
    std::set<std::string> boxes;
    for (size_t k = 0; k < x.taps.size(); ++k) {
      boxes.insert(x.taps[k].box);
      EXPECT_GE(x.taps[k].time, lab::kFirstTap);
      if (k) {
        EXPECT_LE(x.taps[k - 1].time, x.taps[k].time);
      }
      EXPECT_EQ(x.taps[k].box, y.taps[k].box);
      // Exact equality, not a tolerance: the same seed has to give the very same times.
      EXPECT_EQ(x.taps[k].time, y.taps[k].time);
    }
    // Four taps and four different boxes together mean that no box is tapped twice or left out.
    EXPECT_EQ(boxes.size(), 4u);
  }
}

// A measured level as the gates see it: by default a good puzzle.
LevelReport Puzzle(int level) {
  // The tests start from this report and change a field or two, so a gate that then fails does so
  // because of that change.
  LevelReport r;
  r.level = level;
  r.taps = 2;
  r.boxes = Boxes(3);
  r.decoys = {"Blocks/B2"};
  r.solutionStars = r.solutionWorst = 3;
  r.naive.attempts = r.random.attempts = 10;
  // Two wins in ten attempts is 20%. The world test below overwrites won[2] to shape its
  // difficulty curve.
  r.random.won[0] = r.random.won[1] = r.random.won[2] = 2;
  // The shipped tap at 1.3 s lies in a window from 1.2 to 1.6 s, which is 0.4 s wide;
  // narrowestWindow repeats that width for the whole level.
  r.windows = {{"Blocks/B0", 1.3f, 1.2f, 1.6f, 0.4f, false}};
  r.narrowestWindow = 0.4f;
  return r;
}

// A gate with no result for the level fails the test, so a misspelt or skipped gate is not
// mistaken for one that merely did not hold. Gates that judge a whole world are looked up with
// level 0.
bool Held(const std::vector<lab::GateResult>& gates, const std::string& gate, int level) {
  for (const auto& g : gates)
    if (g.gate == gate && g.level == level) return g.held;
  ADD_FAILURE() << "gate " << gate << " did not run on level " << level;
  return false;
}

TEST(LevelLabGates, FailWhatMakesALevelTrivialOrUnfair) {
  struct Case {
    const char* what;
    int level;
    std::function<void(LevelReport&)> change;
    // Must name a gate that runs on the case's level, or Held fails. That is why the level 3 row
    // asks about "solution": "at-once" gives no result there.
    const char* gate;
    bool held;
  } cases[] = {
      {"a good puzzle", 8, [](LevelReport&) {}, "naive", true},
      {"every box at once", 8, [](LevelReport& r) { r.allAtOnce3 = true; }, "at-once", false},
      {"every box at once in a teaching level", 3, [](LevelReport& r) { r.allAtOnce3 = true; }, "solution", true},
      {"a naive strategy", 4, [](LevelReport& r) { r.naiveAlways3 = {"alone: B0 @ 144"}; }, "naive", false},
      {"nothing matters", 6, [](LevelReport& r) { r.decoys.clear(); }, "decoy-order-timing", false},
      {"only order matters", 6, [](LevelReport& r) { r.decoys.clear(), r.orderMatters = true; }, "decoy-order-timing", true},
      {"a window a mouse cannot hit", 2, [](LevelReport& r) { r.windows[0].narrowest = 0.2f; }, "fair-window", false},
      {"a solution that loses a star", 2, [](LevelReport& r) { r.solutionWorst = 2; }, "solution", false},
      {"a solution that claims two stars", 2, [](LevelReport& r) { r.solutionStars = r.solutionWorst = 2; }, "solution", false},
      {"the same puzzle in the second world", 30, [](LevelReport& r) { r.allAtOnce3 = true; }, "at-once", false},
  };
  for (const Case& c : cases) {
    LevelReport r = Puzzle(c.level);
    c.change(r);
    EXPECT_EQ(Held(lab::Gates({r}, "all"), c.gate, c.level), c.held) << c.what;
  }
  // Levels 1-3 may be taught with one obvious tap; nothing but a decoy, order or timing from level 6.
  LevelReport teaching = Puzzle(3);
  teaching.allAtOnce3 = true;
  // The gate has to be absent from the results, not just held.
  for (const auto& g : lab::Gates({teaching}, "all")) EXPECT_NE(g.gate, "at-once");
  for (const auto& g : lab::Gates({Puzzle(5)}, "all")) EXPECT_NE(g.gate, "decoy-order-timing");
}

TEST(LevelLabGates, JudgeAWorldByItsCurveAndItsStars) {
  std::vector<LevelReport> world;
  for (int l = 1; l <= 24; ++l) {
    world.push_back(Puzzle(l));
    world.back().random.won[2] = l <= 12 ? 8 : 3;  // 80% early, 30% late
  }
  auto gates = lab::Gates(world, "random-falls,star-gate");
  EXPECT_TRUE(Held(gates, "random-falls", 0));
  EXPECT_TRUE(Held(gates, "star-gate", 0));
  for (auto& r : world) r.random.won[2] = 5;  // flat
  // Three levels lose one star each, so 24 * 3 = 72 becomes 69. The first half of the test holds
  // with the full 72.
  world[3].solutionWorst = world[4].solutionWorst = world[5].solutionWorst = 2;  // 69 stars
  gates = lab::Gates(world, "random-falls,star-gate");
  EXPECT_FALSE(Held(gates, "random-falls", 0));
  EXPECT_FALSE(Held(gates, "star-gate", 0));
}

TEST(LevelLabGates, FileWaivesKnownFailuresAndNamesWhatIsWrong) {
  auto file = std::filesystem::temp_directory_path() / "brisquel-level-lab-gates.json";
  auto load = [&](const char* text, std::string& error) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << text;
    return lab::GateSet::Load(file, error);
  };
  std::string error;
  auto set = load(R"({"gates": ["at-once", "naive"], "waived": {"at-once": [8]}})", error);
  ASSERT_TRUE(set) << error;
  LevelReport waived = Puzzle(8), failing = Puzzle(9);
  // Both levels break "at-once", but the file waives it for level 8 only: level 9 is the one
  // failure and level 8 the one skip.
  waived.allAtOnce3 = failing.allAtOnce3 = true;
  int failed = 0, skipped = 0;
  for (const auto& g : lab::Gates({waived, failing}, *set)) {
    EXPECT_TRUE(g.gate == "at-once" || g.gate == "naive") << g.gate;
    // A waived result stays in the list, so it has to be left out of the failures here.
    failed += !g.held && !g.waived;
    skipped += g.waived;
  }
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(skipped, 1);

  struct Bad {
    const char* text;
    const char* says;
  } bad[] = {
      {"[1]", "not a JSON object"},
      {R"({"waived": {}})", "field 'gates'"},
      {R"({"gates": ["fast"]})", "unknown gate"},
      {R"({"gates": ["naive"], "waived": {"naive": [4, "five"]}})", "field 'waived.naive'"},
      {R"({"gates": ["naive"], "waived": {"slow": [4]}})", "unknown gate 'slow'"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(load(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.text << ": " << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
  std::filesystem::remove(file);
}

TEST(LevelLabScore, RunsFromTrivialToHardest) {
  // The bottom of the scale: one tap, every attempt won at every star count, and a wide window
  // score 0.
  LevelReport trivial;
  trivial.taps = 1;
  trivial.naive.attempts = trivial.random.attempts = 4;
  for (int& w : trivial.naive.won) w = 4;
  for (int& w : trivial.random.won) w = 4;
  trivial.windows = {{"Blocks/Wood", 1.3f, 1.05f, 2.8f, 1.75f, true}};
  trivial.narrowestWindow = 3.f;
  EXPECT_NEAR(lab::DifficultyScore(trivial), 0.0, 1e-9);

  // The top of the scale: four taps, no wins filled in and a 0.2 s window score 10.
  LevelReport hardest;
  hardest.taps = 4;
  hardest.naive.attempts = hardest.random.attempts = 4;
  hardest.windows = {{"Blocks/Wood", 1.3f, 1.2f, 1.4f, 0.2f, false}};
  hardest.narrowestWindow = 0.2f;
  EXPECT_NEAR(lab::DifficultyScore(hardest), 10.0, 1e-9);

  LevelReport wider = hardest;
  // Only this field changes while the entry in windows keeps its 0.2 s, so the lower score must
  // come from narrowestWindow.
  wider.narrowestWindow = 1.f;
  EXPECT_LT(lab::DifficultyScore(wider), lab::DifficultyScore(hardest));
}

// Level 9: the crate under the saw is the obvious tap and drops the saw on
// the breakers; the TNT beside it is the answer.
TEST(LevelLabMeasure, FindsTheDecoyOfLevelNine) {
  lab::LabGame game;
  auto boxes = game.Boxes(9);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].path, "Blocks/TNT");
  EXPECT_EQ(boxes[0].kind, "blast");
  EXPECT_EQ(boxes[1].path, "Blocks/Wood");

  lab::Options o;
  // One frame rate, two random attempts and a 0.5 s sweep keep the measurement small. With steps
  // that coarse, the checks below ask only that the window contains the shipped time, not where
  // its edges lie.
  o.rates = {{60, 1}};
  o.randomAttempts = 2;
  o.sweepStep = 0.5f;
  LevelReport r = lab::MeasureLevel(game, 9, o);
  EXPECT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_EQ(r.solutionWorst, 3);
  // The solution taps the TNT alone, which leaves the wood as the decoy and gives one window to
  // measure.
  EXPECT_EQ(r.decoys, std::vector<std::string>{"Blocks/Wood"});
  EXPECT_FALSE(r.allAtOnce3);
  ASSERT_EQ(r.windows.size(), 1u);
  EXPECT_LE(r.windows[0].from, r.windows[0].shipped);
  EXPECT_GE(r.windows[0].to, r.windows[0].shipped);
  EXPECT_EQ(r.naive.attempts, 7);  // one clock, seven strategies for two boxes
}

// Free slots for helpers for the length of a test: a pipe holding `n` bytes.
class Slots {
 public:
  explicit Slots(int n) {
    EXPECT_EQ(pipe2(fds_, O_NONBLOCK), 0);
    lab::UseSlots(fds_[0], fds_[1]);
    for (int i = 0; i < n; ++i) lab::GiveSlot();
  }
  ~Slots() {
    lab::UseSlots(-1, -1);
    close(fds_[0]);
    close(fds_[1]);
  }
  int Free() {
    int n = 0;
    while (lab::TakeSlot()) ++n;
    for (int i = 0; i < n; ++i) lab::GiveSlot();
    return n;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Helpers that end without handing their job back (here every helper does)
// leave it to the forking process: every result comes back, in job order,
// and every slot is free again.
TEST(LevelLabHelpers, ResultsComeBackInJobOrderWhoeverPlayedThem) {
  Slots slots(3);
  const pid_t self = getpid();
  for (bool helpersFail : {false, true}) {
    auto results = lab::RunJobs(40, [&](size_t i) {
      if (helpersFail && getpid() != self) _exit(1);
      return lab::JobResult{static_cast<int>(i % 3), {static_cast<float>(i), 0.5f * static_cast<float>(i)}};
    });
    ASSERT_EQ(results.size(), 40u);
    for (size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].played, static_cast<int>(i % 3)) << i;
      EXPECT_EQ(results[i].values, (std::vector<float>{static_cast<float>(i), 0.5f * static_cast<float>(i)})) << i;
    }
    EXPECT_EQ(slots.Free(), 3) << (helpersFail ? "with failing helpers" : "");
  }
}

// A level's games on helpers measure what one process measures: no game
// depends on what its process played before.
TEST(LevelLabMeasure, ALevelMeasuresTheSameOnHelpersAsInOneProcess) {
  lab::LabGame game;
  lab::Options o;
  o.rates = {{60, 1}};
  o.randomAttempts = 2;
  o.sweepStep = 0.5f;
  auto measured = [&] {
    nlohmann::json j = lab::ToJson(lab::MeasureLevel(game, 13, o));
    j.erase("seconds");
    return j;
  };
  const nlohmann::json alone = measured();
  Slots slots(3);
  EXPECT_EQ(measured(), alone);
}

}  // namespace
