/*
 * Runs the real laser box template in a small level and checks its beams by what they show and
 * what they do to saws, boxes and walls. MakeBox builds the level with controller overrides, and
 * MakeSaw and Spawn hang targets in it. Beams packs the four beams into bits, and Record turns
 * these into timed phases that are compared with tables. Frames of 10 ms are used for most timing,
 * which makes two frames per physics step of 20 ms.
 */
#include "pieces/box_controller.h"
#include "pieces/lazer.h"
#include "pieces/lazer_controller.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pieces2/pieces2_fixture.h"

namespace {

using bq::Vec3;

class LazerTest : public bq::test::PiecesTest {
 protected:
  /// The real laser box at the origin (turned by `angle`) with controller overrides.
  LazerController* MakeBox(const std::string& fields, float angle = 0) {
    // The overrides are spliced in straight after the component's type, so a non-empty string has
    // to start with a comma, as in ,"mode":"Strobe". An empty one leaves the template's values
    // alone.
    std::string json = R"({"name":"Level","children":[{"template":"Prefabs/Pieces/LaserBox","rotation":)" +
                       std::to_string(angle) + R"(,"components":[{"type":"LazerController")" + fields + R"(}]}]})";
    level = Spawn(json.c_str());
    return level->Find("LaserBox")->GetComponent<LazerController>();
  }
  /// A saw that hangs where it is put.
  bq::Entity* MakeSaw(float x, float y) {
    std::string json = R"({"template":"Prefabs/Pieces/Saw","position":[)" + std::to_string(x) + "," + std::to_string(y) +
                       R"(],"components":[{"type":"Rigidbody2D","gravityScale":0}]})";
    return Spawn(json.c_str(), level);
  }
  /// Which beams show: top 1, right 2, bottom 4, left 8.
  int Beams(LazerController* c) const {
    int bits = 0;
    if (c->topLazer->entity().activeSelf()) bits |= 1;
    if (c->rightLazer->entity().activeSelf()) bits |= 2;
    if (c->bottomLazer->entity().activeSelf()) bits |= 4;
    if (c->leftLazer->entity().activeSelf()) bits |= 8;
    return bits;
  }
  struct Phase {
    int beams;
    double seconds;
  };
  /// What the box shows over `seconds`, as runs of one state each.
  std::vector<Phase> Record(LazerController* c, double seconds) {
    std::vector<Phase> out;
    // One sample per 10 ms frame, taken before the frame runs. A phase of 0.28 s is therefore 28
    // equal samples in a row, and the last phase is cut off where the recording ends.
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
      int b = Beams(c);
      if (out.empty() || out.back().beams != b) out.push_back({b, 0});
      out.back().seconds += 0.01;
      Frame(10000);
    }
    return out;
  }
  // Set by MakeBox and used as the parent of saws and other targets, so MakeBox has to be called
  // first. A second call points it to the new level while the earlier one stays in the scene.
  bq::Entity* level = nullptr;
};

struct RangeCase {
  float distance;
  bool destroyed;
};

class LazerRangeTest : public LazerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LazerRangeTest, ABeamDestroysASawWithinTenUnitsOnTheNextStep) {
  const RangeCase& c = GetParam();
  MakeBox("");
  bq::Ref<bq::Entity> saw = MakeSaw(c.distance, 0);
  Frame(10000);
  Frame(10000);  // the first physics step: the saw's body joins the world
  Frame(10000);
  Frame(10000);  // the next step: the beam meets it
  EXPECT_EQ(!saw, c.destroyed);
  // The extra second shows that a saw out of reach stays unharmed, and that a destroyed one sounds
  // and bursts once, not again on later steps.
  Run(1.0);
  EXPECT_EQ(!saw, c.destroyed);
  EXPECT_EQ(Plays("snd_destroyBox"), c.destroyed ? 1 : 0);
  EXPECT_EQ(Effects("Effect_DestroySaw").size(), c.destroyed ? 1u : 0u);
}

// The beam starts 0.09 from the box's centre and is 10 long, so it ends at 10.09: 4 and 9.5 lie
// inside it and 11 lies beyond.
INSTANTIATE_TEST_SUITE_P(Distances, LazerRangeTest,
                         ::testing::Values(RangeCase{4, true}, RangeCase{9.5f, true}, RangeCase{11, false}));

TEST_F(LazerTest, TheLineRunsFromTheBeamToWhatItHitsAndTheGlowSitsThere) {
  MakeBox("", 90);  // turned a quarter: the top beam points to -x
  Frame(10000);
  bq::Entity* top = level->Find("LaserBox/Top");
  auto* lr = top->GetComponent<bq::LineRenderer>();
  EXPECT_NEAR(lr->GetPosition(0).x, -0.09f, 1e-4);
  EXPECT_NEAR(lr->GetPosition(1).x, -0.09f - 10, 1e-3);
  EXPECT_NEAR(lr->GetPosition(1).y, 0, 1e-3);
  Spawn(R"({"name":"Wall","layer":9,"position":[-2,0],"components":[{"type":"BoxCollider2D","size":[0.2,2]}]})", level);
  Run(0.05, 10000);
  // The wall is centred at -2 and is 0.2 wide, so its near face is at -1.9. The line and the glow
  // must both stop there instead of at -10.09.
  EXPECT_NEAR(lr->GetPosition(1).x, -1.9f, 1e-3);
  EXPECT_EQ(lr->GetPosition(1).z, 0);
  EXPECT_NEAR(top->Find("LaserEnd")->position().x, -1.9f, 1e-3);
}

TEST_F(LazerTest, BeamsIgnoreOtherLayersByDefault) {
  MakeBox("");
  Spawn(R"({"name":"Ghost","layer":0,"position":[1,0],"components":[{"type":"BoxCollider2D","size":[0.2,2]}]})", level);
  Run(0.1, 10000);
  auto* lr = level->Find("LaserBox/Right")->GetComponent<bq::LineRenderer>();
  // The full length again, 0.09 + 10. Had the ghost on layer 0 counted, the line would have ended
  // at its near face, 0.9.
  EXPECT_NEAR(lr->GetPosition(1).x, 10.09f, 1e-3);
}

TEST_F(LazerTest, ASteadyBeamBreaksADamageableBoxInThreeHitsTwoSecondsApartAfterTheFirstSecond) {
  // Only the right beam stays on, the one that faces the box at x = 0.6.
  MakeBox(R"(,"enableTop":false,"enableBottom":false,"enableLeft":false)");
  bq::Ref<bq::Entity> box = Spawn(R"({"template":"Prefabs/Pieces/Box_Wood","position":[0.6,0],
    "components":[{"type":"BoxController","allowDamage":true}]})",
                                  level);
  auto* controller = box->GetComponent<BoxController>();
  std::vector<double> hits;
  float last = controller->health;
  // With hits near 1, 3 and 5 s, the limit of 8 s leaves room for all three and still ends the
  // loop if the box never breaks.
  while (box && Now() < 8) {
    Frame(10000);
    // Tested before the health is read, because the controller goes with the box. The final hit
    // shows up as the box vanishing, not as a changed health.
    if (!box) {
      hits.push_back(Now());
      break;
    }
    if (controller->health != last) {
      hits.push_back(Now());
      last = controller->health;
    }
  }
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_GT(hits[0], 1.0) << "no damage in the first second after the scene loads";
  EXPECT_LT(hits[0], 1.05);
  EXPECT_NEAR(hits[1] - hits[0], 2.0, 0.03);
  EXPECT_NEAR(hits[2] - hits[1], 2.0, 0.03);
  EXPECT_FALSE(box);
  EXPECT_EQ(Plays("snd_break"), 2);
  EXPECT_EQ(Plays("snd_destroyBox"), 1);
}

TEST_F(LazerTest, ABoxThatDoesNotAllowDamageOnlyStopsTheBeam) {
  MakeBox("");
  bq::Ref<bq::Entity> box = Spawn(R"({"template":"Prefabs/Pieces/Box_Wood","position":[0.6,0]})", level);
  // Lasts well past the first second, after which a box that allows damage takes its first hit.
  Run(2.5, 10000);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->GetComponent<BoxController>()->health, 100);
  auto* lr = level->Find("LaserBox/Right")->GetComponent<bq::LineRenderer>();
  EXPECT_NEAR(lr->GetPosition(1).x, 0.5f, 1e-3);
}

struct SequenceCase {
  const char* name;
  const char* fields;
  std::vector<std::pair<int, double>> phases;  // beams shown, seconds
};

class LazerSequenceTest : public LazerTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(LazerSequenceTest, ShowsItsBeamsInTurn) {
  const SequenceCase& c = GetParam();
  LazerController* box = MakeBox(std::string(R"(,"mode":"Sequence")") + c.fields);
  Frame(10000);
  std::vector<Phase> seen = Record(box, 2.2);
  // The recording may hold more phases than the table lists; only the leading ones are compared.
  ASSERT_GE(seen.size(), c.phases.size());
  for (size_t i = 0; i < c.phases.size(); ++i) {
    EXPECT_EQ(seen[i].beams, c.phases[i].first) << "phase " << i;
    // The timer counts physics steps and is checked before it is counted
    // down: a time-out of T lasts ceil(T / 20 ms) + 1 steps, so 0.25 s shows
    // for 0.28 s and 0.1 s for 0.12 s. Two dark phases in a row show as one;
    // the first phase began a frame before the recording.
    if (i + 1 < seen.size()) {
      // The last recorded phase is skipped because the recording cuts it short. AllDisabled is one
      // single phase, so only its darkness is checked and its 2.2 is not.
      EXPECT_NEAR(seen[i].seconds, c.phases[i].second, i == 0 ? 0.03 : 0.015) << "phase " << i;
    }
  }
}

// A disabled beam does not always cost time. In RightAndLeftOnly the gaps stay at 0.12 s, and so
// they do in TopOnly, but with top and left disabled one gap grows to 0.12 + 0.28 = 0.40 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, LazerSequenceTest,
    ::testing::Values(
        SequenceCase{"AllFour", "", {{1, .28}, {0, .12}, {2, .28}, {0, .12}, {4, .28}, {0, .12}, {8, .28}, {0, .12}, {1, .28}}},
        SequenceCase{"RightAndLeftOnly",
                     R"(,"enableTop":false,"enableBottom":false)",
                     {{2, .28}, {0, .12}, {8, .28}, {0, .12}, {2, .28}, {0, .12}, {8, .28}}},
        SequenceCase{"TopAndLeftDisabled",
                     R"(,"enableTop":false,"enableLeft":false)",
                     {{2, .28}, {0, .12}, {4, .28}, {0, .12 + .28}, {2, .28}, {0, .12}}},
        SequenceCase{"TopOnly",
                     R"(,"enableRight":false,"enableBottom":false,"enableLeft":false)",
                     {{1, .28}, {0, .12}, {1, .28}, {0, .12}, {1, .28}}},
        SequenceCase{"AllDisabled",
                     R"(,"enableTop":false,"enableRight":false,"enableBottom":false,"enableLeft":false)",
                     {{0, 2.2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LazerTest, TheStrobeStartsDarkThenBlinksEveryQuarterSecond) {
  LazerController* box = MakeBox(R"(,"mode":"Strobe","enableBottom":false)");
  Frame(10000);
  // Four phases of 0.28 s take 1.12 s, so a recording of 1.2 s holds the fourth one whole and its
  // length can be checked like the others.
  std::vector<Phase> seen = Record(box, 1.2);
  ASSERT_GE(seen.size(), 4u);
  int lit = 1 | 2 | 8;
  // The timer counts physics steps and is checked before it is counted down:
  // 13 steps take the quarter second past zero and the 14th flips, 0.28 s
  // (the first phase began before the recording did).
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].beams, i % 2 ? lit : 0) << "phase " << i;
    EXPECT_NEAR(seen[i].seconds, 0.28, i == 0 ? 0.03 : 0.005) << "phase " << i;
  }
}

// The beams switch at the same physics steps whatever the frame rate.
TEST_F(LazerTest, BeamsSwitchAtTheSameStepsAtEveryFrameRate) {
  std::vector<int64_t> first;
  for (int64_t frame : {33333, 16667, 10000, 6944}) {
    LazerController* box = MakeBox(R"(,"mode":"Sequence")");
    // A frame of zero length starts the controller without using up any time. The step counter is
    // then restarted, so every frame rate counts its switches from the same point.
    Frame(0);  // its Start: the top beam on
    engine.RestartFixedSteps();
    std::vector<int64_t> switches;
    int beams = Beams(box);
    while (engine.fixedStepIndex() < 100) {
      Frame(frame);
      if (Beams(box) != beams) switches.push_back(engine.fixedStepIndex());
      beams = Beams(box);
    }
    engine.Destroy(level);
    Frame(0);
    EXPECT_GE(switches.size(), 8u) << frame;
    // The first frame rate supplies the reference list that the later ones are compared with.
    if (first.empty()) first = switches;
    EXPECT_EQ(switches, first) << "frames of " << frame << " us";
  }
}

TEST_F(LazerTest, OnShowsExactlyTheEnabledBeamsAndOffLeavesThemAsAuthored) {
  LazerController* on = MakeBox(R"(,"enableRight":false)");
  Frame(10000);
  EXPECT_EQ(Beams(on), 1 | 4 | 8);
  // Has to come before the next MakeBox, which makes `level` point to another box.
  EXPECT_FALSE(level->Find("LaserBox")->GetComponent<bq::SpriteRenderer>()->enabled());
  EXPECT_TRUE(level->Find("LaserBox/Visual")->GetComponent<bq::SpriteRenderer>()->enabled());
  LazerController* off = MakeBox(R"(,"mode":"Off","enableRight":false)");
  Run(0.5, 10000);
  // All four bits, the right beam included: in Off mode enableRight is not applied.
  EXPECT_EQ(Beams(off), 15);
}

class LazerDisableTest : public LazerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LazerDisableTest, NothingShowsOrHarmsAfterDisableBeams) {
  LazerController* box = MakeBox(std::string(R"(,"mode":")") + GetParam() + "\"");
  Run(0.3, 10000);
  // Must darken the beams in every mode, also in Off, which on its own leaves them showing as
  // authored.
  box->DisableBeams();
  EXPECT_EQ(box->mode, LazerControllerMode::Off);
  bq::Ref<bq::Entity> saw = MakeSaw(1, 0);
  // Two seconds cover several turns of Sequence and Strobe, so a timer that was still running
  // would light a beam. The saw hangs one unit away, in line with the right beam.
  for (int i = 0; i < 200; ++i) {
    Frame(10000);
    ASSERT_EQ(Beams(box), 0) << "frame " << i;
  }
  EXPECT_TRUE(saw);
}

INSTANTIATE_TEST_SUITE_P(Modes, LazerDisableTest, ::testing::Values("On", "Sequence", "Strobe", "Off"));

TEST_F(LazerTest, AReEnabledBeamDrawsNoStaleLine) {
  LazerController* box = MakeBox(R"(,"mode":"Strobe")");
  Run(0.6, 10000);  // the beams have shown once
  auto* lr = box->rightLazer->entity().GetComponent<bq::LineRenderer>();
  Spawn(R"({"name":"Wall","layer":9,"position":[1,0],"components":[{"type":"BoxCollider2D","size":[0.2,2]}]})", level);
  // The strobe is lit from about 0.28 to 0.56 s, so at 0.6 s it is normally dark already and this
  // returns quickly. The wall thus appears while the beam is off.
  ASSERT_TRUE(RunUntil([&] { return !box->rightLazer->entity().activeSelf(); }, 0.5));
  EXPECT_NEAR(lr->GetPosition(1).x, 10.09f, 1e-3) << "it went dark before the wall was there";
  ASSERT_TRUE(RunUntil([&] { return box->rightLazer->entity().activeSelf(); }, 0.5));
  // RunUntil stops at the first frame that has the beam active, so the line must already end at
  // the wall's near face, 1 - 0.1 = 0.9, and not at the old 10.09.
  EXPECT_NEAR(lr->GetPosition(1).x, 0.9f, 1e-3) << "the first drawn frame already ends at the wall";
}

}  // namespace
