// Reading recorded solution files: anything malformed is one logged error
// naming the file and the field, never an exception or an endless replay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "play/solution_replay.h"

namespace bq::test {
namespace {

namespace fs = std::filesystem;

// Writes short JSON texts into a temporary folder and hands them to Solution::Load, expecting an
// empty result and a logged error for bad input and the parsed fields for good input. The folder's
// name holds the process id, so test processes running side by side don't share it, and the
// destructor removes it with all its contents. Console logging is switched off because the errors
// are expected; the tests read them through LogCapture.
class SolutionFileTest : public ::testing::Test {
 protected:
  SolutionFileTest() {
    dir = fs::temp_directory_path() / ("bq_solution_file_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Log::SetConsole(false, false);
  }
  ~SolutionFileTest() override { fs::remove_all(dir); }
  fs::path Write(const std::string& text) {
    fs::path file = dir / "Level_1.solution.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before Load opens it. Truncating lets each case replace the one before.
    std::ofstream(file, std::ios::trunc) << text;
    return file;
  }
  fs::path dir;
};

TEST_F(SolutionFileTest, MalformedFilesAreOneNamedError) {
  // Several numbers probe narrowing. 4294967297 is 2^32 + 1 and would wrap to a valid 1 in 32
  // bits, so the range must be checked before the conversion. 1e39 fits a double but exceeds the
  // largest float, about 3.4e38.
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"level": 0, "stars": 1, "taps": []})", "field 'level'"},
      {R"({"level": 100000000000000000000, "stars": 1, "taps": []})", "field 'level'"},
      {R"({"level": 4294967297, "stars": 1, "taps": []})", "field 'level'"},
      {R"({"level": 1, "stars": 4294967297, "taps": []})", "field 'stars'"},
      {R"({"level": 1, "stars": 1, "timeLimit": 1e308, "taps": []})", "field 'timeLimit'"},
      {R"({"level": 1, "stars": 1, "timeLimit": -1, "taps": []})", "field 'timeLimit'"},
      {R"({"level": 1, "stars": 1, "timeLimit": 0, "taps": []})", "field 'timeLimit'"},
      {R"({"level": 1, "stars": 1, "shotTime": 1e39, "taps": []})", "field 'shotTime'"},
      {R"({"level": 1, "stars": 1, "taps": [{"box": "A", "time": 1e39}]})", "field 'taps[0]' field 'time'"},
      {R"({"level": 1, "stars": 1, "taps": [{"box": "A", "time": -2}]})", "field 'taps[0]' field 'time'"},
      {R"({"level": 1, "stars": 1, "taps": [{"box": 3, "time": 2}]})", "field 'taps[0]'"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"level": 1,)", "not a JSON object"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count of exactly one line covers this load alone.
    LogCapture log;
    EXPECT_FALSE(Solution::Load(Write(c.text))) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_NE(log.Lines()[0].text.find("Level_1.solution.json: "), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << log.Lines()[0].text;
  }
  // shotTime is left out here and the file must still load, so that field is optional.
  auto good = Solution::Load(Write(R"({"level": 1, "stars": 2, "timeLimit": 30, "taps": [{"box": "A", "time": 1.5}]})"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->level, 1);
  EXPECT_EQ(good->stars, 2);
  EXPECT_FLOAT_EQ(good->taps.at(0).time, 1.5f);
}

TEST_F(SolutionFileTest, AFolderOrAMissingFileIsAnErrorNotAnException) {
  fs::create_directories(dir / "Folder.solution.json");
  // A directory, a path with nothing behind it, and a device that opens but yields no bytes.
  for (const fs::path& file : {dir / "Folder.solution.json", dir / "missing.json", fs::path("/dev/null")}) {
    LogCapture log;
    EXPECT_FALSE(Solution::Load(file)) << file;
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << file;
  }
}

}  // namespace
}  // namespace bq::test
