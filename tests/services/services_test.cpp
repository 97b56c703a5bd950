/*
 * Exercises the desktop services: opening URLs, analytics, sharing, quit and editor state,
 * orientation and system information. The ServicesTest fixture points the static services at a
 * scratch folder and a script in place of the real URL opener, so tests judge a call by the files
 * it leaves behind. Openers run in the background, so their record is read only after waiting for
 * them. The remaining tests need no folder, but they share static state, and some of them reset it
 * for those that follow.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/services/analytics.h"
#include "platform/services/application.h"
#include "platform/services/native_share.h"
#include "platform/services/screen_orientation.h"
#include "platform/services/system_info.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, which tests use to show that nothing was written.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data folder and a fake URL opener that records its arguments, one per
// line in brackets, after a line with their count.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    // The process id and test name keep tests that run at the same time apart, and the removal
    // below clears what an earlier run with the same id may have left.
    dir = fs::temp_directory_path() / ("bq_services_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    Paths::SetDataDir(dir / "data");
    // The space in the name checks that the opener's path itself is run as one word.
    opener = dir / "fake opener";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable and run. It appends, so several openings add up in one record.
    std::ofstream(opener) << "#!/bin/sh\n"
                          << "out='" << (dir / "opened.txt").string() << "'\n"
                          << "printf '%s\\n' \"$#\" >> \"$out\"\n"
                          << "for a; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n";
    fs::permissions(opener, fs::perms::owner_all);
    Application::SetUrlOpener(opener.string());
  }
  ~ServicesTest() override {
    // A script still running could write into the folder while it is being deleted, so the openers
    // finish first.
    Application::WaitForOpeners();
    Application::SetUrlOpener("");
    // One test turns analytics off, and the setting is static.
    Analytics::SetEnabled(true);
    fs::remove_all(dir);
  }
  std::string Opened() {
    Application::WaitForOpeners();
    return ReadAll(dir / "opened.txt");
  }
  fs::path dir, opener;
};

TEST_F(ServicesTest, UrlReachesTheOpenerAsOneUnchangedArgument) {
  // These hold spaces, quotes and characters that a shell would split on or expand. If a shell
  // ever interpreted them, the argument count would differ from 1 or the marker file would appear.
  const std::string urls[] = {
      "https://example.test/our games",
      "https://example.test/?q=\"quoted\"&r='single'",
      "https://example.test/a;touch " + (dir / "pwned").string(),
      "https://example.test/$(touch " + (dir / "pwned").string() + ")`id`|cat>x*",
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    // The script appends, so the previous URL's record has to go first.
    fs::remove(dir / "opened.txt");
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(Opened(), "1\n[" + url + "]\n");
  }
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(ServicesTest, BlankAndMalformedUrlsDoNothing) {
  // Blank text names nothing, a leading dash would be read by the opener as an option, and a line
  // break does not belong in a URL. OpenURL returns false for each without starting the opener.
  for (std::string url : {"", "   ", "\t\n", "-help", "--version", "https://a.test/\nsecond line"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Application::OpenURL(url));
  }
  EXPECT_EQ(Opened(), "");
}

TEST_F(ServicesTest, MissingOpenerIsReportedNotFatal) {
  Application::SetUrlOpener((dir / "no such opener").string());
  EXPECT_FALSE(Application::OpenURL("https://example.test/"));
}

TEST_F(ServicesTest, AnalyticsAppendsEscapedJsonLines) {
  // The value contains quotes, a line break and a backslash. Unescaped, the break would split the
  // event over two lines and spoil the one-event-per-line format.
  EXPECT_EQ(Analytics::CustomEvent("Device", std::map<std::string, std::string>{
                                                 {"platform", "LinuxPlayer"}, {"deviceModel", "Box \"9\"\n\\x"}}),
            AnalyticsResult::Ok);
  EXPECT_EQ(Analytics::CustomEvent("LevelComplete", {{"levelCompleted", 3}, {"starsEarned", 0}}), AnalyticsResult::Ok);
  std::istringstream lines(ReadAll(dir / "data" / "analytics.jsonl"));
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  // A failed third read proves that each event took exactly one line.
  EXPECT_FALSE(std::getline(lines, extra));
  auto a = nlohmann::json::parse(first);
  EXPECT_EQ(a["event"], "Device");
  EXPECT_EQ(a["data"]["deviceModel"], "Box \"9\"\n\\x");
  EXPECT_TRUE(a["time"].is_string());
  auto b = nlohmann::json::parse(second);
  EXPECT_EQ(b["data"]["levelCompleted"], 3);
  EXPECT_EQ(b["data"]["starsEarned"], 0);
}

TEST_F(ServicesTest, AnalyticsRefusals) {
  EXPECT_EQ(Analytics::CustomEvent(""), AnalyticsResult::InvalidName);
  std::map<std::string, AnalyticsValue> many;
  // The `<=` makes kMaxItems + 1 entries, the smallest number that is refused.
  for (int i = 0; i <= Analytics::kMaxItems; ++i) many.emplace("k" + std::to_string(i), i);
  EXPECT_EQ(Analytics::CustomEvent("Big", many), AnalyticsResult::TooManyItems);
  Analytics::SetEnabled(false);
  EXPECT_EQ(Analytics::CustomEvent("Off"), AnalyticsResult::Disabled);
  // None of the refused events may even create the file.
  EXPECT_FALSE(fs::exists(dir / "data" / "analytics.jsonl"));
  EXPECT_EQ(AnalyticsResultName(AnalyticsResult::Ok), "Ok");
}

TEST_F(ServicesTest, AnalyticsOnAFullDiskWarnsOnceAndLeavesTheFileWhole) {
  // /dev/full takes every open and refuses every write, as a full disk does.
  fs::create_directories(dir / "data");
  fs::create_symlink("/dev/full", dir / "data" / "analytics.jsonl");
  LogCapture log;
  EXPECT_EQ(Analytics::CustomEvent("First"), AnalyticsResult::WriteFailed);
  EXPECT_EQ(Analytics::CustomEvent("Second"), AnalyticsResult::WriteFailed);
  // Both events report failure to their caller, but only the first is logged, so a full disk does
  // not flood the log.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics.jsonl"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No space left"));
  // Once writing works again, events go on being appended whole.
  fs::remove(dir / "data" / "analytics.jsonl");
  // Removing the path deleted the link and not the device, so this event creates an ordinary file.
  EXPECT_EQ(Analytics::CustomEvent("Third"), AnalyticsResult::Ok);
  EXPECT_EQ(nlohmann::json::parse(ReadAll(dir / "data" / "analytics.jsonl"))["event"], "Third");
}

TEST_F(ServicesTest, ShareWritesPictureAndTextAndOpensThePicture) {
  // Only the PNG signature is real here; the rest is filler. Share accepts it but refuses the
  // three bytes at the end, so it does not require a decodable image.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
  ASSERT_TRUE(NativeShare::Share(png, "I just beat level 12!\nhttps://example.test"));
  // One more byte makes the second picture 12 bytes long instead of 11, so the size shows which
  // one is on disk.
  png.push_back(4);
  ASSERT_TRUE(NativeShare::Share(png, "second"));  // replaces the first share
  EXPECT_EQ(ReadAll(dir / "data" / "share.png").size(), png.size());
  EXPECT_EQ(ReadAll(dir / "data" / "share.txt"), "second");
  std::string picture = (dir / "data" / "share.png").string();
  // Both shares use the same path, so the opener's record holds that path twice.
  EXPECT_EQ(Opened(), "1\n[" + picture + "]\n1\n[" + picture + "]\n");
  EXPECT_FALSE(NativeShare::Share({1, 2, 3}, "not a picture"));
}

TEST(Application, QuitEditorAndPlatform) {
  EXPECT_FALSE(Application::quitRequested());
  // Quit only raises a flag for the main loop to see; the process goes on, and ResetQuit lowers it
  // again.
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
  EXPECT_FALSE(Application::isEditor());
  EXPECT_EQ(Application::PlatformName(Application::platform()), "LinuxPlayer");
  Application::SetEditor(true);
  EXPECT_TRUE(Application::isEditor());
  // The reported platform follows the editor flag, which is why the flag is cleared again below.
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxEditor);
  Application::SetEditor(false);
  EXPECT_FALSE(Application::isMobilePlatform());
}

// A request is remembered and can be read back, but the current orientation stays landscape on a
// desktop.
TEST(Orientation, DesktopNeverTurns) {
  Orientation::SetAutorotate(false, false, false, false);
  Orientation::Set(ScreenOrientation::Portrait);
  EXPECT_EQ(Orientation::requested(), ScreenOrientation::Portrait);
  EXPECT_EQ(Orientation::current(), ScreenOrientation::LandscapeLeft);
  Orientation::SetAutorotate(false, false, true, true);
  Orientation::Set(ScreenOrientation::AutoRotation);
  EXPECT_TRUE(Orientation::autorotateToLandscapeRight());
}

TEST(SystemInfo, DescribesThisMachine) {
  EXPECT_EQ(SystemInfo::platformName(), "Linux");
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());
  EXPECT_FALSE(SystemInfo::processorType().empty());
  EXPECT_FALSE(SystemInfo::deviceModel().empty());
  EXPECT_GT(SystemInfo::processorCount(), 0);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_EQ(SystemInfo::DeviceTypeName(SystemInfo::deviceType()), "Desktop");
  // The graphics details are handed in by a caller, whereas the values above describe the machine
  // running the test.
  SystemInfo::SetGraphicsDevice("software", 20, 0);
  EXPECT_EQ(SystemInfo::graphicsDeviceType(), "software");
  EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 20);
}

TEST(SystemInfo, ParsesCpuinfoAndOsRelease) {
  EXPECT_EQ(SystemInfo::CpuModelFrom("processor\t: 0\nmodel name\t: Example CPU @ 3.00GHz\nflags\t: fpu\n"),
            "Example CPU @ 3.00GHz");
  // Text without a model line gives an empty string, not an error.
  EXPECT_EQ(SystemInfo::CpuModelFrom("processor : 0\n"), "");
  // The value is taken without its quotes, and the plain NAME line before it is not mistaken for
  // it.
  EXPECT_EQ(SystemInfo::PrettyNameFrom("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
}

}  // namespace
}  // namespace bq
