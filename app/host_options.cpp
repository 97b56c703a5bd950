/*
 * Turns the command line into a HostOptions value, or into an exit code with a message to print,
 * in two stages. ParseCommandLine walks the arguments once, from left to right, and stops at the
 * first bad option or at a request for help or the version. CheckOptionsAgainstAssets comes later,
 * once the caller has found the assets folder, and tests what depends on its contents. Both stages
 * report through returned text and leave printing and exiting to main.
 */
#include "app/host_options.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/engine/number_text.h"
#include "platform/engine/resources.h"

namespace bq {
namespace {

// True when the whole text is one decimal int. from_chars skips no blanks and takes no plus sign,
// and the end check turns away "12a", where parsing stops at the "a". Empty text and overflow come
// back as an error code.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFiniteDouble(const std::string& s, double& out) {
  // Infinity and NaN are refused here because NaN would slip through the caller's range test: both
  // s < 0 and s > kMaxSeconds are false for it.
  return bq::ParseDouble(s, out) && std::isfinite(out);
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is no whole number. On failure w or h may already be overwritten, so the caller must give up on
// the options.
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// The longest run --seconds asks for: game time counts in microseconds, and
// a run of more than eleven days is a typing slip, not a plan.
constexpr double kMaxSeconds = 1e6;

// A scene name names a file under Scenes/: no climbing out of it.
bool IsPlainSceneName(const std::string& s) {
  // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
  if (s.empty() || s.front() == '/' || s.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
  // Compares whole path parts, so "a/../b" is refused, while "a..b" and a subfolder such as "a/b"
  // pass.
  for (auto& part : std::filesystem::path(s))
    if (part == "..") return false;
  return true;
}

}  // namespace

// Counts upwards from Level_1.json and stops at the first missing number: with files 1, 2, 3 and 5
// the result is 3. Errors go into ec and read as "no file", so a missing folder gives 0.
int LastLevel(const std::filesystem::path& assets) {
  int n = 0;
  std::error_code ec;
  while (std::filesystem::is_regular_file(
      assets / "Resources/Prefabs/Levels" / ("Level_" + std::to_string(n + 1) + ".json"), ec))
    ++n;
  return n;
}

// The lower bound of the level was already checked by ParseCommandLine.
std::string CheckOptionsAgainstAssets(const HostOptions& o, const std::filesystem::path& assets) {
  auto fail = [](const std::string& why) { return "brisquel: " + why + "\nTry 'brisquel --help'.\n"; };
  if (o.level) {
    int last = LastLevel(assets);
    if (*o.level > last)
      return fail("--level needs a level number from 1 to " + std::to_string(last) + ", not " +
                  std::to_string(*o.level));
  }
  if (!Resources::IsSafeScene(o.scene)) return fail("--scene '" + o.scene + "' leads outside the Scenes folder");
  return "";
}

// The defaults named in this text are typed by hand and must change together with the initialisers
// in HostOptions.
std::string UsageText() {
  return "Usage: brisquel [options]\n"
         "  --scene NAME        scene to start with (default: Menu)\n"
         "  --seconds N         stop after N seconds of game time\n"
         "  --frames N          stop after N frames\n"
         "  --screenshot FILE   write the last frame as a PNG file\n"
         "  --headless          draw off-screen, with fixed 1/60 s frames (default run: 1 second)\n"
         "  --size WxH          window or off-screen size in pixels (default: the last window, else 1280x720)\n"
         "  --windowed          open a window (default)\n"
         "  --fullscreen        open full screen (F11 toggles)\n"
         "  --data-dir DIR      folder for saves, settings and screenshots\n"
         "  --level N           start playing level N (stored as the current level)\n"
         "  --camera DEV|FILE   webcam for the face room: /dev/videoN, a PNG picture, or 'pattern'\n"
         "  --editor            run with the authoring aids of the level editor\n"
         "  --verbose           print info lines as well as warnings and errors\n"
         "  --replay FILE       play a level's recorded solution (Level_N.solution.json) and report\n"
         "                      whether it wins with its stars (exit status 0 if so, 1 if not);\n"
         "                      --seconds/--frames then run on from the end of the replay\n"
         "  --record FILE       write the taps of every won attempt as a solution file: FILE holds\n"
         "                      the latest win, FILE.1, FILE.2, ... (the number before the extension)\n"
         "                      keep each one\n"
         "  --help              show this text\n"
         "  --version           show the version\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  HostOptions& o = r.options;
  // Ends parsing with status 2; options read before the bad one stay in the result, but main stops
  // on the exit code.
  auto fail = [&](std::string why) {
    r.exitCode = 2;
    r.message = "brisquel: " + why + "\nTry 'brisquel --help'.\n";
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--scene --headless" asks for a scene
    // called "--headless". Advancing i keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      r.exitCode = 0;
      r.message = UsageText();
      return r;
    } else if (a == "--version") {
      r.exitCode = 0;
      r.message = std::string("brisquel ") + BRISQUEL_VERSION + "\n";
      return r;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      if (!IsPlainSceneName(v)) return fail("--scene needs the name of a scene in the Scenes folder, not '" + v + "'");
      o.scene = v;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseFiniteDouble(v, s) || s < 0 || s > kMaxSeconds)
        return fail("--seconds needs a number of seconds from 0 to 1000000");
      o.seconds = s;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--frames needs a whole number, 0 or more");
      o.frames = n;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
      // Without this flag main could replace the given size with the remembered window's.
      o.sizeGiven = true;
    } else if (a == "--windowed") {
      o.fullscreen = false;
      // False is already the default for fullscreen; modeGiven is what makes --windowed win over a
      // stored full-screen setting.
      o.modeGiven = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.modeGiven = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 1 || n > 999) return fail("--level needs a level number, 1 or more");
      o.level = n;
    } else if (a == "--camera") {
      if (!value(v) || v.empty()) return fail("--camera needs a device (/dev/videoN), a PNG file or 'pattern'");
      o.camera = v;
    } else if (a == "--editor") {
      o.editor = true;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return fail("--replay needs a solution file");
      std::error_code ec;
      // With ec a path that does not exist counts as no folder and passes; a missing solution file
      // shows up when main loads it.
      if (std::filesystem::is_directory(v, ec)) return fail("--replay needs a solution file, and '" + v + "' is a folder");
      o.replay = v;
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return fail("--record needs a file name");
      std::error_code ec;
      if (std::filesystem::is_directory(v, ec)) return fail("--record needs a file name, and '" + v + "' is a folder");
      o.record = v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // An unset exitCode tells the caller to go on; a repeated option has kept its last value.
  return r;
}

}  // namespace bq
