// The game at the desk: no window without a display, a data folder that
// cannot be made, where F12 screenshots go, and a paused window that is
// uncovered again. The app has no library of its own, so the sources under
// test are compiled into this file.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

#include "app/data_folders.cpp"  // NOLINT: compiled here on purpose
#include "app/host_loop.cpp"     // NOLINT
#include "platform/render/png_io.h"
#include "platform/ui/screen_note.h"
#include "tests/render/render_fixture.h"

namespace fs = std::filesystem;

namespace bq {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // Only the first Set of a name records the old value, so a test may change the same variable
  // several times and the destructor still restores what was there before the test. Passing
  // nullopt removes the variable, which is not the same as setting it to an empty string.
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The value is copied into a string because the pointer from getenv may stop being valid
      // once setenv runs below. A variable that was not set is kept as nullopt, so the destructor
      // unsets it again.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Gives each test its own scratch home and XDG folders, so path lookups do not reach the real
// user's files. The destructor body runs before the env member is destroyed: its resets still see
// the scratch variables, and the real ones come back afterwards.
class DesktopTest : public test::RenderTest {
 protected:
  DesktopTest() {
    // The process id and the test name keep test runs that overlap out of each other's folders.
    // The remove_all that follows clears what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("bq-desk-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "home");
    env.Set("HOME", (root / "home").string());
    env.Set("XDG_CONFIG_HOME", (root / "config").string());
    env.Set("XDG_STATE_HOME", (root / "state").string());
    env.Set("XDG_DATA_HOME", (root / "share").string());
    env.Set("BRISQUEL_DATA_DIR", std::nullopt);
    // The data folder and the note are process-wide state, so both are reset here as well as in
    // the destructor, in case something outside this fixture set them.
    Paths::ResetDataDir();
    ScreenNote::Clear();
  }
  ~DesktopTest() override {
    Log::SetFile("");
    Log::SetConsole(false, false);
    Preferences::OpenInMemory();
    Paths::ResetDataDir();
    ScreenNote::Clear();
    fs::remove_all(root);
  }
  // Writes to the folder that XDG_CONFIG_HOME names. The leading comment line makes the reader of
  // the file skip a line before it reaches the entry under test.
  void WriteUserDirs(const std::string& line) {
    fs::create_directories(root / "config");
    std::ofstream(root / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n" << line << "\n";
  }
  // Hands the key event straight to the window without going through SDL's queue, so no event pump
  // is needed.
  void PressF12() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F12;
    window->HandleEvent(e);
  }

  fs::path root;
  EnvGuard env;
};

TEST_F(DesktopTest, NoWindowOpensOnADriverThatShowsNothing) {
  // Both SDL drivers can create a window with no screen behind it, so success from SDL alone does
  // not prove that a player would see anything.
  for (const char* driver : {"dummy", "offscreen"}) {
    env.Set("SDL_VIDEODRIVER", driver);
    WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.requireDisplay = true;  // as the game asks
    std::string why;
    EXPECT_EQ(Window::Create(o, &why), nullptr) << driver;
    EXPECT_NE(why.find("--headless"), std::string::npos) << why;
    EXPECT_NE(why.find(driver), std::string::npos) << why;
    o.headless = true;  // drawing off-screen on purpose needs no display
    // requireDisplay is still true from above, so this also checks that headless takes precedence
    // over it.
    EXPECT_NE(Window::Create(o), nullptr) << driver;
  }
}

TEST_F(DesktopTest, ADataFolderThatCannotBeMadeIsShownAndNothingIsSaved) {
  // A folder under a plain file can never be made.
  std::ofstream(root / "plain-file") << "x";
  struct Case {
    const char* what;
    std::string dataDir;  // the --data-dir option
  } cases[] = {{"the usual folder", ""}, {"--data-dir", (root / "plain-file" / "saves").string()}};
  // The usual folder now also lies under the plain file, so both cases meet the same failure: one
  // through the environment, one through the option.
  env.Set("XDG_DATA_HOME", (root / "plain-file" / "share").string());
  for (const Case& c : cases) {
    Paths::ResetDataDir();
    ScreenNote::Clear();
    // A fresh capture for each case keeps the messages of the first from satisfying the checks of
    // the second.
    LogCapture log;
    SetUpDataFolders(c.dataDir, false);
    Log::SetConsole(false, false);
    EXPECT_TRUE(Paths::DataDir().empty()) << c.what << ": no stand-in folder";
    EXPECT_TRUE(Paths::DataFile("prefs.json").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot make the data folder")) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without saving")) << c.what;
    EXPECT_NE(ScreenNote::text().find("Progress will not be saved"), std::string::npos) << c.what;
    EXPECT_TRUE(Preferences::File().empty()) << "the store stays in memory";
    Preferences::SetInt("currentLevel", 4);
    // Save has to report success although no file backs the store, and the value set just before
    // must still be readable from memory.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("currentLevel"), 4) << "play goes on";
  }
}

// A chosen data folder takes the log with it. Without one the log goes under XDG_STATE_HOME, not
// under the data folder.
TEST_F(DesktopTest, TheLogGoesUnderAChosenDataFolder) {
  struct Case {
    std::string dataDir;
    fs::path log;
  } cases[] = {{(root / "saves").string(), root / "saves" / "brisquel.log"},
               {"", root / "state" / "brisquel" / "brisquel.log"}};
  for (const Case& c : cases) {
    Paths::ResetDataDir();
    SetUpDataFolders(c.dataDir, false);
    Log::SetConsole(false, false);
    Log::Warning("a line");
    EXPECT_TRUE(fs::exists(c.log)) << c.log;
    EXPECT_TRUE(Paths::DataDirProblem().empty());
    Log::SetFile("");
  }
}

TEST_F(DesktopTest, ScreenshotsGoToThePicturesFolder) {
  fs::path home = root / "home", data = root / "data";
  // The first case has both a configured folder and an existing ~/Pictures, and the configured one
  // must win. An entry that is just the home folder is how xdg-user-dirs marks a folder as turned
  // off, so that case falls back to ~/Pictures.
  struct Case {
    const char* what;
    std::string userDirs;  // the line in user-dirs.dirs; empty: no file
    bool picturesExists;   // ~/Pictures
    fs::path expected;
  } cases[] = {
      {"the desktop's folder, made when missing", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, home / "Bilder"},
      {"an absolute folder", "XDG_PICTURES_DIR=\"" + (root / "shots").string() + "\"", false, root / "shots"},
      {"no user-dirs.dirs", "", true, home / "Pictures"},
      {"the folder turned off", "XDG_PICTURES_DIR=\"$HOME/\"", true, home / "Pictures"},
      {"no pictures folder at all", "", false, data},
  };
  for (const Case& c : cases) {
    // Folders left by one case would change the next: the last case expects the data folder, and
    // would find ~/Pictures from the case before it if the home were not emptied.
    fs::remove_all(root / "config");
    fs::remove_all(home);
    fs::create_directories(home);
    if (!c.userDirs.empty()) WriteUserDirs(c.userDirs);
    if (c.picturesExists) fs::create_directories(home / "Pictures");
    Paths::SetDataDir(data);
    EXPECT_EQ(Paths::PicturesDir(), c.expected) << c.what;
  }
  // The last case left neither user-dirs.dirs nor ~/Pictures. Dropping the chosen data folder and
  // putting the default one under a plain file removes the final fallback, so the result must be
  // empty.
  Paths::ResetDataDir();
  env.Set("XDG_DATA_HOME", (root / "plain-file" / "share").string());
  std::ofstream(root / "plain-file") << "x";
  EXPECT_TRUE(Paths::PicturesDir().empty()) << "no pictures folder and no data folder";
}

TEST_F(DesktopTest, F12SavesANamedPictureAndNotesWhereItWent) {
  fs::create_directories(root / "home" / "Pictures");
  ScreenNote::Install(engine, *window);
  camera->backgroundColor = {0.2f, 0.6f, 0.3f, 1};
  // A note is already showing when the key is pressed, so the pixel check below can tell whether
  // notes leak into the picture.
  ScreenNote::Show("an earlier note");
  engine.Tick(16667);
  PressF12();
  // The folder is listed only after this Present, so the screenshot may be written either on the
  // key press or when the frame is shown.
  window->Present();

  std::vector<fs::path> shots;
  for (auto& f : fs::directory_iterator(root / "home" / "Pictures")) shots.push_back(f.path());
  ASSERT_EQ(shots.size(), 1u);
  std::string name = shots[0].filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(Brisquel-\d{4}-\d\d-\d\d-\d{6}\.png)"))) << name;
  EXPECT_EQ(ScreenNote::text(), "Screenshot saved to " + shots[0].string());

  // The picture is the game's frame alone; the note is drawn over the window after it.
  DecodedImage img = ReadPngFile(shots[0]);
  ASSERT_EQ(img.width, 200);
  bool uniform = true;
  // With nothing but the background drawn, every pixel equals the first one. The index i % 4 picks
  // the matching channel: byte 6 is compared with byte 2, both blue.
  for (size_t i = 4; i < img.rgba.size(); ++i) uniform &= img.rgba[i] == img.rgba[i % 4];
  EXPECT_TRUE(uniform) << "no note in the screenshot";
  std::vector<uint8_t> shown = window->ReadPixels();
  EXPECT_NE(shown, img.rgba) << "the note is on the window";

  // Two in the same second keep both.
  std::time_t when = 1798000000;
  fs::path first = Window::ScreenshotPath(root, when);
  // The first path has to exist on disk before the second call, because a taken name is what leads
  // to the "-2" suffix.
  std::ofstream(first) << "x";
  fs::path second = Window::ScreenshotPath(root, when);
  EXPECT_NE(first, second);
  EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");

  // The note goes after its seconds.
  for (int i = 0; i < 60 * 5; ++i) engine.Tick(16667);
  EXPECT_EQ(ScreenNote::text(), "");
}

TEST_F(DesktopTest, AnUncoveredWindowIsDrawnAgainWithoutTheGameMoving) {
  camera->backgroundColor = {0, 0, 1, 1};
  EXPECT_FALSE(RedrawIfExposed(engine, *window)) << "nothing asked for it";
  // Red stands for foreign content. The camera clears to blue, so finding blue afterwards proves
  // that a redraw took place.
  SDL_SetRenderDrawColor(window->renderer(), 255, 0, 0, 255);
  SDL_RenderClear(window->renderer());  // what a window dragged over it left
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  window->HandleEvent(e);
  int frames = engine.frameCount();
  EXPECT_TRUE(RedrawIfExposed(engine, *window));
  EXPECT_EQ(engine.frameCount(), frames) << "the paused game is not ticked";
  std::vector<uint8_t> px = window->ReadPixels();
  ASSERT_FALSE(px.empty());
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[2], 255) << "the camera's blue is back";
  // The successful redraw used up the exposure, so a second call without a new event must do
  // nothing.
  EXPECT_FALSE(RedrawIfExposed(engine, *window)) << "once per exposure";
}

}  // namespace
}  // namespace bq
