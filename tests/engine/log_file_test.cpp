// The log file: a date and time on every line, and rotation that keeps a
// few files only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace bq {
namespace {

// Each test works in a folder named after the process and the test, so runs side by side do not
// touch each other's files.
class LogFileTest : public ::testing::Test {
 protected:
  LogFileTest() {
    dir = fs::temp_directory_path() / ("bq-log-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "brisquel.log").string();
    Log::SetConsole(false, false);
  }
  ~LogFileTest() override {
    Log::SetFile("");
    fs::remove_all(dir);
  }
  // A file that cannot be opened reads as empty text, so the checks on its content fail instead of
  // throwing.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
  std::string file;
};

TEST_F(LogFileTest, EveryLineCarriesTheDateAndTime) {
  Log::SetFile(file);
  Log::Warning("GAMEPLAY CONTROLLER: one");
  Log::Info("two");
  Log::SetFile("");
  std::string text = Read(file);
  std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(warning|info)\] (GAMEPLAY CONTROLLER: one|two)\n)");
  std::smatch m;
  int lines = 0;
  // match_continuous makes each match begin where the last one ended, so a line without a stamp
  // stops the count instead of being skipped.
  for (auto it = text.cbegin(); std::regex_search(it, text.cend(), m, line, std::regex_constants::match_continuous);
       it = m.suffix().first)
    ++lines;
  EXPECT_EQ(lines, 2) << text;
}

TEST_F(LogFileTest, AFullFileIsRotatedAndOnlyThreeOldOnesAreKept) {
  // A run that starts on a full file moves it aside first.
  std::ofstream(file) << std::string(300, 'x') << "\n";
  // The file holds 301 bytes, over the limit of 200, so it is moved to ".1" before anything is
  // logged.
  Log::SetFile(file, 200);
  EXPECT_EQ(Read(file + ".1").substr(0, 3), "xxx");
  // A line takes about 73 bytes with its stamp, so about three fill a file and 40 lines rotate it
  // many times, enough to push the x file out past ".3".
  for (int i = 0; i < 40; ++i) Log::Warning("line " + std::to_string(i) + " of the run, long enough to fill");
  Log::Warning("the last line");
  Log::SetFile("");
  for (const char* kept : {"", ".1", ".2", ".3"}) EXPECT_TRUE(fs::exists(file + kept)) << kept;
  EXPECT_FALSE(fs::exists(file + ".4"));
  EXPECT_NE(Read(file).find("the last line"), std::string::npos);
  // The limit of 200 plus one line that runs over it stays below 300.
  EXPECT_LE(fs::file_size(file + ".1"), 300u) << "a file is rotated once it reaches the limit";
  EXPECT_EQ(Read(file + ".3").find("xxx"), std::string::npos) << "the oldest file was dropped";
}

}  // namespace
}  // namespace bq
