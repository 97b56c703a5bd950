#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/engine/data_folder_lock.h"

#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace bq {
namespace {

// Gives each test its own empty folder, named after the process and the test, so runs side by side
// do not meet.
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
    // The store outlives the test, so it has to let go of the file before the folder is removed.
    Preferences::OpenInMemory();
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndReopen) {
  Preferences::Open(file);
  Preferences::SetInt("currentLevel", 7);
  Preferences::SetFloat("FaceRoomHairColorR", 0.15f);
  // A float without a fraction must still read back as a float.
  Preferences::SetFloat("whole", 1.0f);
  // The quotes have to be escaped in the file, or the JSON would end early.
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair3 \"quoted\"");
  ASSERT_TRUE(Preferences::Save());
  // Opening again replaces what is in memory, so the values below come from the disk.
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
  // In turn: an object cut short, two valid JSON texts that are not objects, and an empty file.
  for (const char* bad : {"{\"currentLevel\": 3,", "[1,2]", "\"text\"", ""}) {
    std::ofstream(file) << bad;
    LogCapture log;
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("currentLevel")) << bad;
    if (std::string(bad).empty()) continue;  // an empty file is an empty store
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be read")) << bad;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt")) << bad;
    // Removed so that the next round cannot pass on this round's copy.
    fs::remove(dir / "prefs.json.corrupt");
  }
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `body` in a child process without the rights of root (as "nobody"
// when the tests run as root, where file modes would not stop anything).
// Returns the child's exit status, or -1 when no other user can be taken.
template <class F>
int RunUnprivileged(F body) {
  // The child ends with _exit and never returns into the test, so it does not run the remaining
  // checks or the fixture's cleanup on the folder the parent still uses.
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first, because once the user is changed the right to change the group is
    // gone. Exit status 77 stands for no other user, so a body must not return 77 itself.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    Log::SetConsole(false, false);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return -1;
  return WEXITSTATUS(status);
}

TEST_F(PreferencesTest, AFileThatExistsButCannotBeReadIsNeverOverwritten) {
  const std::string progress = R"({"currentLevel": 40, "starAtLevel_1": 3})";
  // The folder is opened to everyone, so the file's own mode is the only thing in the way of the
  // child.
  fs::permissions(dir, fs::perms::all);
  std::ofstream(file) << progress;
  // Taken away only after the text is written, since the stream could not open the file for
  // writing otherwise.
  fs::permissions(file, fs::perms::none);
  int status = RunUnprivileged([&] {
    LogCapture log;
    Preferences::Open(file);
    Preferences::SetInt("currentLevel", 1);
    bool saved = Preferences::Save();
    bool told = log.Contains(LogLevel::Error, "cannot read") && !Preferences::NoSaveReason().empty();
    // Two faults in one exit status: 1 for a save that went through, 2 for a missing message, 3
    // for both, and 0 when all is well.
    return (saved ? 1 : 0) | (told ? 0 : 2);
  });
  if (status < 0) GTEST_SKIP() << "no unprivileged user to read as";
  EXPECT_EQ(status, 0) << "1: saved over the file, 2: said nothing";
  // The parent needs its rights back to compare the text when it is not root.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(file), progress);

  // A folder where the file should be: the same, in this process.
  fs::remove(file);
  // A folder cannot be read as a file even by root, so this half needs no child process.
  fs::create_directories(file);
  LogCapture log;
  Preferences::Open(file);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read"));
  EXPECT_TRUE(fs::is_directory(file));
}

// With background writing on, Save() returns before the file is written and
// Flush() waits for it: saves in a row leave the newest values, turning it off
// lets nothing older land over the next save, and a write that fails on the
// writer thread is told by Flush().
TEST_F(PreferencesTest, SavesWrittenInTheBackgroundLandInOrderAndTellTheirFailures) {
  Preferences::Open(file);
  Preferences::WriteInBackground(true);
  for (int level = 1; level <= 20; ++level) {
    Preferences::SetInt("currentLevel", level);
    EXPECT_TRUE(Preferences::Save());
  }
  EXPECT_TRUE(Preferences::Flush());
  EXPECT_NE(ReadAll(file).find("\"currentLevel\": 20"), std::string::npos) << ReadAll(file);

  Preferences::SetInt("currentLevel", 30);
  Preferences::Save();
  Preferences::WriteInBackground(false);
  Preferences::SetInt("currentLevel", 31);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetInt("currentLevel"), 31);
  for (auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path(), file) << "a temporary file was left";

  // A folder where the file should be: the write fails on the writer.
  Preferences::WriteInBackground(true);
  fs::remove(file);
  fs::create_directories(file);
  LogCapture log;
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(Preferences::Flush());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save"));
  EXPECT_TRUE(Preferences::Flush()) << "a failure is told once";
  fs::remove(file);

  // Other files go through the same writer: each is written in full, waited
  // for alone, and told by its own words when it fails.
  const fs::path other = dir / "best" / "run.json", blocked = dir / "blocked";
  fs::create_directories(blocked);
  for (int i = 0; i < 5; ++i) WriteFileInBackground(other, "run " + std::to_string(i), "RUN: not kept: ");
  WriteFileInBackground(blocked, "x", "BLOCKED: not kept: ");
  WaitForBackgroundWrite(other);
  EXPECT_EQ(ReadAll(other), "run 4");
  EXPECT_FALSE(Preferences::Flush());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BLOCKED: not kept: "));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "RUN: not kept"));
  Preferences::WriteInBackground(false);
}

// Each round writes one bad value between good ones. The bad key must vanish, its neighbours must
// keep their values, and the original file must be kept beside the store.
TEST_F(PreferencesTest, AnUnreadableValueIsDroppedAloneAndTheRestKept) {
  struct Case {
    const char* value;
    const char* why;
  } cases[] = {
      {"1e39", "beyond a float"},
      {"-1e39", "beyond a float, negative"},
      {"1234567890123456789012345678901234567890", "a 40-digit integer"},
      {"3000000000", "beyond an int"},
      {"null", "null (a NaN once saved)"},
      {"[1]", "a list"},
      {"{\"s\": 1}", "a string that is not one"},
      {"true", "a boolean"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << R"({"currentLevel": 12, "bad": )" << c.value
                                         << R"(, "starAtLevel_1": 3.0, "volume": 1, "hair": {"s": "Hair/Hair2"}})";
    LogCapture log;
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("bad")) << c.why;
    EXPECT_EQ(Preferences::GetInt("currentLevel"), 12) << c.why;
    EXPECT_EQ(Preferences::GetInt("starAtLevel_1"), 3) << c.why;  // 3.0 reads as 3
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume", 0.5f), 1.0f) << c.why;
    EXPECT_EQ(Preferences::GetString("hair"), "Hair/Hair2") << c.why;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'")) << c.why;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt")) << c.why;  // the file as it was
    // Each round has to make its own copy, so the last one is cleared away.
    fs::remove(dir / "prefs.json.corrupt");
  }
  // This key only begins like a stored one, so it is not found and reads as 0.
  EXPECT_EQ(Preferences::GetInt("starAtLevel_1.5"), 0);
}

TEST_F(PreferencesTest, OnlyValuesThatReadBackAreStored) {
  Preferences::Open(file);
  Preferences::SetFloat("volume", 0.25f);
  // Each of these must be refused and leave the 0.25 set before it in place.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
    Preferences::SetFloat("volume", bad);
  Preferences::SetString("hair", "Hair/Hair1");
  Preferences::SetString("hair", "Hair/\xff\xfe");  // not UTF-8: JSON cannot hold it, the save would throw
  // A value set after the refused ones shows that they do not block the store or the save.
  Preferences::SetInt("currentLevel", 5);
  ASSERT_TRUE(Preferences::Save());
  LogCapture log;
  Preferences::Open(file);
  // Silence on opening means that nothing in the saved file had to be dropped or repaired.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("hair"), "Hair/Hair1");
  EXPECT_EQ(Preferences::GetInt("currentLevel"), 5);
  // The largest floats survive the round trip too.
  for (float edge : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::denorm_min()}) {
    Preferences::SetFloat("edge", edge);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Open(file);
    // Compared exactly, since even the largest and the smallest float must come back bit for bit.
    EXPECT_EQ(Preferences::GetFloat("edge"), edge);
  }
}

TEST_F(PreferencesTest, SavesNeverShareATemporaryFile) {
  // A temporary left by an older save (as a folder, so it cannot be reused)
  // and one of a save whose process died.
  fs::create_directories(dir / "prefs.json.tmp");
  std::ofstream(dir / "prefs.json.tmp.999999999.0") << "{";
  Preferences::Open(file);
  // Opening the store clears away the temporary file of the dead process.
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp.999999999.0"));
  Preferences::SetInt("currentLevel", 2);
  ASSERT_TRUE(Preferences::Save());
  // Two savers at once (as two instances would be): every save succeeds.
  std::atomic<int> failed{0};
  // WriteFileAtomically returns an empty text on success, so any other answer counts as a failure.
  // Both threads write the same file 40 times with no lock between them, which works only if each
  // write has a temporary file of its own.
  auto saver = [&] {
    for (int i = 0; i < 40; ++i)
      if (!WriteFileAtomically(file, "{\"currentLevel\": " + std::to_string(i) + "}").empty()) ++failed;
  };
  std::thread a(saver), b(saver);
  a.join();
  b.join();
  EXPECT_EQ(failed, 0);
  Preferences::Open(file);
  // It does not matter which thread wrote last, only that the file is whole.
  EXPECT_TRUE(Preferences::HasKey("currentLevel"));
  // Only names that begin with "prefs.json.tmp." count. The final dot leaves out the old folder
  // "prefs.json.tmp", which is still there.
  int temporaries = 0;
  for (auto& entry : fs::directory_iterator(dir))
    temporaries += entry.path().filename().string().rfind("prefs.json.tmp.", 0) == 0;
  EXPECT_EQ(temporaries, 0);
}

TEST_F(PreferencesTest, ASecondInstanceOnTheFolderIsToldAndSavesNothing) {
  // One pipe for each direction: the child reports whether it has the lock, and the parent tells
  // it when to leave.
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    // Taken after the fork, so the lock belongs to the child and the parent meets it as another
    // instance.
    char c = LockDataFolder(dir).empty() ? 'y' : 'n';
    if (::write(fromChild[1], &c, 1) != 1) ::_exit(1);
    if (::read(toChild[0], &c, 1) != 1) ::_exit(1);  // hold the lock until told
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child has answered, so the parent cannot ask for the lock first.
  ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  std::string busy = LockDataFolder(dir);
  EXPECT_NE(busy.find("already running"), std::string::npos) << busy;
  std::ofstream(file) << R"({"currentLevel": 9})";
  LogCapture log;
  // Opening with a reason loads the values but makes every later save fail, which leaves the other
  // instance's file alone.
  Preferences::Open(file, busy);
  EXPECT_EQ(Preferences::GetInt("currentLevel"), 9);  // read, so the game plays on
  Preferences::SetInt("currentLevel", 1);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(ReadAll(file), R"({"currentLevel": 9})");
  // Lets the child go. The wait that follows matters, because the lock is free only once the child
  // has ended.
  ASSERT_EQ(::write(toChild[1], "x", 1), 1);
  ::waitpid(pid, nullptr, 0);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
  // With the other instance gone the folder is ours, and asking again is too.
  EXPECT_EQ(LockDataFolder(dir), "");
  // The process that already holds the lock gets it again instead of being told that the game is
  // running.
  EXPECT_EQ(LockDataFolder(dir), "");
}

TEST_F(PreferencesTest, ACorruptFileThatCannotBeMovedAsideIsNotClaimedKept) {
  std::ofstream(file) << "{broken";
  fs::permissions(file, fs::perms::all);
  // Moving a file needs write permission on its folder. Others may read the broken file here but
  // not rename it, so setting it aside must fail.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  int status = RunUnprivileged([&] {
    LogCapture log;
    Preferences::Open(file);
    bool claimed = log.Contains("kept as");
    bool told = log.Contains(LogLevel::Error, "nor moved aside");
    // 1 for a false claim, 2 for silence, 0 when the store logs that it could do neither.
    return (claimed ? 1 : 0) | (told ? 0 : 2);
  });
  // Restored before the skip below, so the folder can be cleaned up either way.
  fs::permissions(dir, fs::perms::all);
  if (status < 0) GTEST_SKIP() << "no unprivileged user";
  EXPECT_EQ(status, 0) << "1: claimed a copy it did not make, 2: said nothing";
  EXPECT_EQ(ReadAll(file), "{broken");
}

// A child process saves in a loop; we kill it at random moments. Whatever
// moment the kill lands on, the file reads back whole.
TEST_F(PreferencesTest, KillingASaveMidwayNeverLeavesAnUnreadableStore) {
  // The fixed seed repeats the same save counts and delays in every run, though the exact moment
  // of each kill still depends on the machine.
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
      // Grows from 4000 to 6400 characters over the rounds, so each save has a good amount to
      // write and a kill can land inside it.
      std::string filler(4000 + round * 100, 'x');
      for (int i = 0; i < 100000; ++i) {
        Preferences::SetInt("counter", i);
        Preferences::SetString("filler", filler + std::to_string(i));
        Preferences::Save();
        char c = 1;
        // One byte for each save that has returned, which lets the parent count them.
        if (::write(pipefd[1], &c, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(pipefd[1]);
    // From 1 to 4 saves. At least one must be complete, or the first round would have no "counter"
    // to find.
    int savesBeforeKill = static_cast<int>(rng() % 4) + 1;
    // Each byte read is one finished save. If the child has gone, the read returns 0 and the loop
    // ends, because the parent has closed its own writing end.
    for (int got = 0; got < savesBeforeKill;) {
      char c;
      if (::read(pipefd[0], &c, 1) == 1) ++got;
      else break;
    }
    // Volatile keeps the compiler from removing a loop that does nothing but pass time.
    volatile unsigned spin = 0;
    // Up to 299999 steps, so the kill falls at varying points of the save that is under way.
    for (unsigned n = rng() % 300000; n > 0; --n) spin = spin + 1;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(pipefd[0]);

    LogCapture log;
    Preferences::Open(file);
    // The file holds either the last complete save or the one before, never a part of one.
    EXPECT_FALSE(log.Contains("could not be read")) << "round " << round;
    EXPECT_TRUE(Preferences::HasKey("counter")) << "round " << round;
    EXPECT_EQ(Preferences::GetString("filler").substr(0, 10), "xxxxxxxxxx");
  }
}

}  // namespace
}  // namespace bq
