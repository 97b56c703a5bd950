#pragma once
// A player at the levels, as in the playthrough tests, whose attempts go to
// the record of play; the progress kept in a file of the test's data folder
// so that the best runs have a folder to live in.
#include "play/attempt_recorder.h"
#include "play/play_record.h"
#include "tests/playthrough/playthrough_fixture.h"

namespace bq::test {

class RecordTest : public PlaythroughTest {
 protected:
  RecordTest() {
    Preferences::Open(dataDir / "prefs.json");
    Preferences::SetInt("ShowFaceRoomAtLaunch", 1);
    AttemptRecorder::Configure(true, {});
  }
  ~RecordTest() override {
    AttemptRecorder::Configure(false, {});
    Preferences::OpenInMemory();
  }

  /// Levels below `level` won with three stars; then `level` from the menu.
  void EnterLevel(int level) {
    StoreProgress(std::vector<int>(static_cast<size_t>(level - 1), 3));
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    EnterLevelFromMenu(level);
  }
  AttemptRecorder& Recorder() { return *AttemptRecorder::com; }
  /// Frames until the level in play takes taps.
  bool WaitForTaps() {
    return WaitFor([] { return GameMaster::Gameplay && GameMaster::Gameplay->isEnableTouchGamePlay; }, 3);
  }
  /// The header's retry, as a player presses it.
  void Retry() {
    Entity* before = GameMaster::Gameplay->levelPanel.get();
    ASSERT_TRUE(WaitForTaps());
    ASSERT_TRUE(Tap("Header/Retry Button"));
    ASSERT_TRUE(WaitForLevel(GameMaster::Profile->currentLevel, before));
  }
};

}  // namespace bq::test
