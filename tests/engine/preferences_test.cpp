#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace bq {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    dir = fs::temp_directory_path() / ("bq-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
  }
  ~PreferencesTest() override {
    Preferences::OpenInMemory();
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndReopen) {
  Preferences::Open(file);
  Preferences::SetInt("currentLevel", 7);
  Preferences::SetFloat("FaceRoomHairColorR", 0.15f);
  Preferences::SetFloat("whole", 1.0f);
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair3 \"quoted\"");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetInt("currentLevel", 1), 7);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("FaceRoomHairColorR", 0), 0.15f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("whole", 0), 1.0f);
  EXPECT_EQ(Preferences::GetString("FaceRoomHairPath"), "Hair/Hair3 \"quoted\"");
  EXPECT_FALSE(Preferences::HasKey("unclockedLevel"));
  EXPECT_EQ(Preferences::GetInt("unclockedLevel", 1), 1);
  // A value of another type reads as the default.
  EXPECT_EQ(Preferences::GetInt("FaceRoomHairPath", -1), -1);
}

TEST_F(PreferencesTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  for (const char* bad : {"{\"currentLevel\": 3,", "[1,2]", "{\"x\": [1]}", ""}) {
    std::ofstream(file) << bad;
    LogCapture log;
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("currentLevel")) << bad;
    if (std::string(bad).empty()) continue;  // an empty file is an empty store
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read")) << bad;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt")) << bad;
    fs::remove(dir / "prefs.json.corrupt");
  }
}

// A child process saves in a loop; we kill it at random moments. Whatever
// moment the kill lands on, the file reads back whole.
TEST_F(PreferencesTest, KillingASaveMidwayNeverLeavesAnUnreadableStore) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 25; ++round) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipefd[0]);
      Log::SetConsole(false, false);
      Preferences::Open(file);
      std::string filler(4000 + round * 100, 'x');
      for (int i = 0; i < 100000; ++i) {
        Preferences::SetInt("counter", i);
        Preferences::SetString("filler", filler + std::to_string(i));
        Preferences::Save();
        char c = 1;
        if (::write(pipefd[1], &c, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(pipefd[1]);
    int savesBeforeKill = static_cast<int>(rng() % 4) + 1;
    for (int got = 0; got < savesBeforeKill;) {
      char c;
      if (::read(pipefd[0], &c, 1) == 1) ++got;
      else break;
    }
    volatile unsigned spin = 0;
    for (unsigned n = rng() % 300000; n > 0; --n) spin = spin + 1;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(pipefd[0]);

    LogCapture log;
    Preferences::Open(file);
    EXPECT_FALSE(log.Contains("could not be read")) << "round " << round;
    EXPECT_TRUE(Preferences::HasKey("counter")) << "round " << round;
    EXPECT_EQ(Preferences::GetString("filler").substr(0, 10), "xxxxxxxxxx");
  }
}

}  // namespace
}  // namespace bq
