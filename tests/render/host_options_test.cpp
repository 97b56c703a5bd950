// The game executable's command line and fixed frame lengths. The app has no
// library of its own, so its small sources are compiled into this test.
#include <gtest/gtest.h>

#include "app/host_loop.cpp"     // NOLINT: compiled here on purpose
#include "app/host_options.cpp"  // NOLINT
#include "platform/render/input.h"
#include "platform/render/render_system.h"

namespace bq {
namespace {

// Takes the list by value so a test can write its arguments in braces; they hold options only,
// with no program name in front.
ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(HostOptions, GoodCommandLine) {
  // Options with a value and bare switches are mixed in one line, so one that took too many or too
  // few words would upset those after it.
  auto r = Parse({"--scene", "Level", "--headless", "--frames", "12", "--size", "1024x768", "--screenshot", "a.png",
                  "--data-dir", "/tmp/x", "--fullscreen"});
  // The exit code is optional: empty means the run may go on, and any value, even 0, means the
  // program should end with it.
  ASSERT_FALSE(r.exitCode) << r.message;
  EXPECT_EQ(r.options.scene, "Level");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.width, 1024);
  EXPECT_EQ(r.options.height, 768);
  EXPECT_EQ(r.options.screenshot, "a.png");
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_TRUE(r.options.fullscreen);
  // The later of two opposite switches wins.
  EXPECT_FALSE(Parse({"--fullscreen", "--windowed"}).options.fullscreen);
  EXPECT_DOUBLE_EQ(*Parse({"--seconds", "2.5"}).options.seconds, 2.5);
  EXPECT_EQ(Parse({}).options.scene, "Menu");
}

TEST(HostOptions, GameOptions) {
  auto r = Parse({"--level", "7", "--camera", "pattern", "--editor", "--verbose", "--replay", "Level_7.solution.json",
                  "--record", "runs/win.json"});
  ASSERT_FALSE(r.exitCode);
  EXPECT_EQ(*r.options.level, 7);
  EXPECT_EQ(r.options.camera, "pattern");
  EXPECT_TRUE(r.options.editor);
  EXPECT_TRUE(r.options.verbose);
  EXPECT_EQ(r.options.replay, "Level_7.solution.json");
  EXPECT_EQ(r.options.record, "runs/win.json");
  EXPECT_FALSE(Parse({}).options.editor);  // the authoring aids only on request
}

TEST(HostOptions, HelpAndVersionExitZero) {
  auto help = Parse({"--help"});
  // An empty exit code would not equal 0, so this also proves that help ends the program.
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--screenshot FILE"), std::string::npos);
  // A complete option ahead of it does not keep --version from ending the run.
  auto version = Parse({"--frames", "3", "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.message, std::string("brisquel ") + BRISQUEL_VERSION + "\n");
}

TEST(HostOptions, BadOptionsExitTwoWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // A piece of the expected message, searched for anywhere in it, so the rest of the wording is
    // free to change.
    const char* says;
  };
  // Numbers must be whole words ("3x" fails) and usable: "nan" and 1e308 are valid doubles, but
  // 1e308 seconds in microseconds would overflow even a double. 1000001 is just one past the
  // limit. Scene names may hold no path separators, and "/" serves as a path that is surely a
  // folder.
  const Case cases[] = {{{"--bogus"}, "unknown option '--bogus'"},
                        {{"--frames"}, "--frames needs"},
                        {{"--frames", "-3"}, "--frames needs"},
                        {{"--frames", "3x"}, "--frames needs"},
                        {{"--seconds", "soon"}, "--seconds needs"},
                        {{"--seconds", "nan"}, "--seconds needs"},
                        {{"--size", "800"}, "--size needs"},
                        {{"--size", "0x600"}, "--size needs"},
                        {{"--size", "800x600x2"}, "--size needs"},
                        {{"--scene"}, "--scene needs"},
                        {{"--scene", ""}, "--scene needs"},
                        {{"--data-dir"}, "--data-dir needs"},
                        {{"--screenshot"}, "--screenshot needs"},
                        {{"--level", "0"}, "--level needs"},
                        {{"--level", "seven"}, "--level needs"},
                        {{"--camera"}, "--camera needs"},
                        {{"--replay"}, "--replay needs"},
                        {{"--replay", "/"}, "'/' is a folder"},
                        {{"--record"}, "--record needs a file name"},
                        {{"--record", "/"}, "'/' is a folder"},
                        {{"--seconds", "1e308"}, "--seconds needs a number of seconds from 0 to 1000000"},
                        {{"--seconds", "1000001"}, "--seconds needs"},
                        {{"--scene", "../../x"}, "--scene needs the name of a scene"},
                        {{"--scene", "/etc/passwd"}, "--scene needs the name of a scene"},
                        {{"--scene", "a\\b"}, "--scene needs the name of a scene"}};
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
  }
}

TEST(HostOptions, LevelsAboveTheLastAndScenesOutsideTheFolderAreRefused) {
  const std::filesystem::path assets = BRISQUEL_SOURCE_ASSETS;
  Resources::SetAssetsRoot(assets);
  // Tied to the levels in the source assets: when their number changes, the cases below that name
  // 72 and 73 change with it.
  EXPECT_EQ(LastLevel(assets), 72);
  struct Case {
    std::vector<std::string> args;
    const char* says;  // empty: accepted
  } cases[] = {
      {{"--level", "72"}, ""},
      {{"--level", "1"}, ""},
      {{"--level", "73"}, "--level needs a level number from 1 to 72, not 73"},
      {{"--level", "999"}, "from 1 to 72"},
      {{"--scene", "Level"}, ""},
      {{"--scene", "Menu"}, ""},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    // Parsing alone accepts even 73 and 999; only the check against the assets, which comes
    // second, knows the last level.
    ASSERT_FALSE(r.exitCode) << r.message;
    std::string message = CheckOptionsAgainstAssets(r.options, assets);
    // An empty text starts with its terminating zero, so this is false for the accepted cases.
    if (*c.says)
      EXPECT_NE(message.find(c.says), std::string::npos) << c.args[1] << ": " << message;
    else
      EXPECT_EQ(message, "") << c.args[1];
  }
}

// A sixtieth of a second is no whole number of microseconds: sixty frames of 16667 would make
// 1000020 and of 16666 only 999960. Forty long and twenty short ones give exactly 1000000.
TEST(HostLoop, SixtyFixedFramesMakeExactlyOneSecond) {
  int64_t total = 0;
  for (int i = 0; i < 60; ++i) {
    int64_t f = FixedFrameMicros(i);
    EXPECT_TRUE(f == 16666 || f == 16667) << f;
    total += f;
  }
  EXPECT_EQ(total, 1000000);
  // Carries on from the first second's total, so an error that builds up over later frames would
  // show at ten seconds.
  for (int i = 60; i < 600; ++i) total += FixedFrameMicros(i);
  EXPECT_EQ(total, 10000000);
}

// A windowed --replay that goes on with --seconds still handles the window's
// events: a click reaches the input, and a quit (closing, SIGTERM) ends it.
TEST(HostLoop, AWindowedRunAfterAReplayHandlesEventsAndEndsOnQuit) {
  WindowOptions wo;
  wo.width = 64;
  wo.height = 64;
  auto window = Window::Create(wo);
  ASSERT_NE(window, nullptr);
  // The window must be a real one, since the windowed run's event handling is what is tested.
  ASSERT_FALSE(window->headless());
  Engine engine;
  InputSystem::Install(engine);
  // Input state is shared by the whole process; cleared here, the button seen down later can only
  // come from the click.
  Input::Reset();
  HostOptions o;
  o.frames = 2;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 10;
  click.button.y = 20;
  // SDL copies the event into its queue, where it waits for the run to collect it; it has to be
  // there before the call, which returns only after its frames.
  SDL_PushEvent(&click);
  RunAfterReplay(engine, *window, o);
  // Still down after the run because no button release was pushed.
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the click was never handled";
  // With the frame count gone, only the 600 seconds or the quit can end the second run.
  o.frames.reset();
  o.seconds = 600;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The engine's clock has already moved in the first run, so the second is measured from here, in
  // engine time and not real time.
  const int64_t before = engine.timeMicros();
  RunAfterReplay(engine, *window, o);
  EXPECT_TRUE(window->quitRequested());
  EXPECT_LT(engine.timeMicros() - before, 1000000) << "the run went on past the quit";
  // Lets go of the button that the click left down, so that later tests do not find it held.
  Input::Reset();
}

}  // namespace
}  // namespace bq
