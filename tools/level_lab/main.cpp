// brisquel-level-lab: measures levels headless and reports how much of a
// puzzle each one is. See README.md beside this file.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/level_lab/chart.h"
#include "tools/level_lab/helpers.h"
#include "tools/level_lab/lab_game.h"
#include "tools/level_lab/measure.h"
#include "tools/level_lab/report.h"

// POSIX leaves this declaration to the program. MeasureInProcesses hands it to posix_spawn, so
// workers run in the same environment as their parent.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One command line, both for a run over many levels and for the worker processes that run starts
// from the same program. `out` is a folder for reports in the first case and one level's JSON file
// in the second.
struct Args {
  std::vector<int> levels;
  int jobs = 1;
  fs::path out;
  std::string gates;          // empty: no gates
  fs::path gatesFile;
  std::string title = "BRISQUEL LEVEL LAB";
  lab::Options options;
  std::string assets = BRISQUEL_SOURCE_ASSETS;
  bool boxesOnly = false;
  bool sweep = false;         // print each solution tap's stars over time at every clock
  // main sets this to 1 and tests it as a flag; the level to measure is the front of `levels`.
  int worker = 0;             // > 0: measure this one level and write JSON to `out`
};

// Returns 2 for main to pass on as the exit status, which keeps a bad command line apart from a
// failed gate, whose status is 1.
int Usage(const char* why) {
  std::fprintf(stderr,
               "brisquel-level-lab: %s\n"
               "usage: brisquel-level-lab [LEVELS] [options]\n"
               "  LEVELS               e.g. 7, 1-24, 1-3,9 (default 1-72)\n"
               "  -j N                 measure N levels at once, each in its own process (default 1)\n"
               "  --out DIR            write report.md, report.json and difficulty.png there\n"
               "  --title TEXT         the chart's title\n"
               "  --gates LIST         check gates (all, or names from: %s); exit 1 if one fails\n"
               "  --gates-file FILE    check the gates a file names, with its waived levels\n"
               "  --random N           random attempts per frame rate (default 20)\n"
               "  --seed S             seed of the random attempts (default 21)\n"
               "  --rates LIST         frame rates and phases, e.g. 30:3,60:6,100:2,144:4 (the default)\n"
               "  --assets DIR         play the levels of another assets folder (a copy being edited)\n"
               "  --boxes              only list each level's tappable boxes\n"
               "  --sweep              for each solution tap, the stars at every clock as that tap\n"
               "                       alone moves from 1.05 s to 6 s: an aid for placing a timing tap\n",
               why, [] {
                 // The gate names come from the same list that checks --gates, so the help cannot
                 // drift from it. The joined string is a temporary that lives until fprintf
                 // returns, which keeps its c_str() valid.
                 std::string s;
                 for (auto& g : lab::GateNames()) s += (s.empty() ? "" : ", ") + g;
                 return s;
               }().c_str());
  return 2;
}

// Appends to `levels`, so several lists on one command line add up. "1-3,9" gives 1, 2, 3, 9.
// Order and repeats are kept as typed.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
  size_t at = 0;
  // With <= an empty part after a trailing comma is still read, and rejected: for "1," the second
  // round starts at 2, the text's length, and sscanf finds no number. An empty text fails the same
  // way.
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int a = 0, b = 0;
    char dash = 0;
    // The count tells the forms apart: "7" converts 1 item, "1-24" converts 3, and "7-" converts 2
    // and is refused.
    int n = std::sscanf(part.c_str(), "%d%c%d", &a, &dash, &b);
    if (n == 1) b = a;
    else if (n != 3 || dash != '-') return false;
    if (a < 1 || b < a) return false;
    for (int l = a; l <= b; ++l) levels.push_back(l);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return !levels.empty();
}

// Replaces the default rates instead of adding to them. A part without a colon keeps FrameRate's
// single phase, so "60" means 60:1. Phases must be at least 1 because they later serve as a
// divisor.
bool ParseRates(const std::string& text, std::vector<lab::FrameRate>& rates) {
  rates.clear();
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    lab::FrameRate r;
    if (std::sscanf(part.c_str(), "%d:%d", &r.fps, &r.phases) < 1 || r.fps < 10 || r.fps > 500 || r.phases < 1)
      return false;
    rates.push_back(r);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return !rates.empty();
}

// Runs one worker process a level, `jobs` processes at a time in all: a
// pipe holds a byte for every free slot, and a level's worker takes the
// slots that come free while it has games left to hand out (helpers.h).
// Returns the reports in level order.
std::vector<lab::LevelReport> MeasureInProcesses(const Args& a, const char* self, const fs::path& scratch) {
  int slots[2] = {-1, -1};
  // The pipe is not close-on-exec, so spawned workers inherit both ends under the numbers passed
  // in --slots. It is non-blocking so that looking for a slot in an empty pipe does not hang. It
  // starts with one byte for each of the `jobs` slots.
  if (pipe2(slots, O_NONBLOCK) == 0) {
    lab::UseSlots(slots[0], slots[1]);
    for (int i = 0; i < a.jobs; ++i) lab::GiveSlot();
  }
  const std::string slotsArg = std::to_string(slots[0]) + "," + std::to_string(slots[1]);
  std::map<pid_t, int> running;
  std::vector<lab::LevelReport> out;
  size_t next = 0;
  // Collects one ended worker, blocking only if `wait` is set. False means that no child was
  // collected; true means one was, so the caller may try again at once.
  auto reap = [&](bool wait) {
    int status = 0;
    pid_t pid = waitpid(-1, &status, wait ? 0 : WNOHANG);
    if (pid <= 0) return false;
    if (!running.count(pid)) return true;
    // The parent gives the slot back on the worker's behalf, so a worker that crashed does not
    // shrink the pool.
    lab::GiveSlot();
    int level = running[pid];
    running.erase(pid);
    fs::path file = scratch / (std::to_string(level) + ".json");
    std::ifstream in(file);
    // Parsing runs with exceptions off: a missing or cut-off file yields a discarded value, which
    // becomes a problem report below instead of ending the whole run.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    lab::LevelReport r;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !j.is_discarded()) {
      r = lab::FromJson(j);
    } else {
      r.level = level;
      r.problem = "the measuring process failed";
    }
    std::fprintf(stderr, "level %d: %.1f s, %d attempts%s\n", level, r.seconds, r.attempts,
                 r.problem.empty() ? "" : (", " + r.problem).c_str());
    out.push_back(r);
    return true;
  };
  while (next < a.levels.size() || !running.empty()) {
    // A level starts on a free slot (or on none, should every slot be lost).
    while (next < a.levels.size() && (lab::TakeSlot() || running.empty())) {
      int level = a.levels[next++];
      // The worker gets the level as a plain argument and every option that affects measuring, so
      // its results match the parent's settings. The last element starts empty and is filled with
      // the rates, by default "30:3,60:6,100:2,144:4".
      std::vector<std::string> argv = {self, std::to_string(level), "--worker", (scratch / (std::to_string(level) + ".json")).string(),
                                       "--random", std::to_string(a.options.randomAttempts),
                                       "--seed", std::to_string(a.options.seed), "--assets", a.assets, "--slots", slotsArg,
                                       "--rates", ""};
      for (const auto& r : a.options.rates)
        argv.back() += (argv.back().empty() ? "" : ",") + std::to_string(r.fps) + ":" + std::to_string(r.phases);
      // These pointers reach into argv's strings, so they are taken after the rates are joined,
      // since appending could move the text. posix_spawn needs the null at the end.
      std::vector<char*> cargv;
      for (auto& s : argv) cargv.push_back(s.data());
      cargv.push_back(nullptr);
      pid_t pid = 0;
      // A level that cannot start still gets a report, so the result has one entry for each level
      // asked for, and the slot taken for it goes back.
      if (posix_spawn(&pid, self, nullptr, nullptr, cargv.data(), environ) != 0) {
        lab::LevelReport r;
        r.level = level;
        r.problem = "cannot start a measuring process";
        out.push_back(r);
        lab::GiveSlot();
        continue;
      }
      running[pid] = level;
    }
    // Nothing running here means that every remaining start failed and no level is left, so the
    // outer loop ends without waiting for a child.
    if (running.empty()) continue;
    // With no level left to start, a blocking wait is enough. Slots that come free from now on are
    // left in the pipe for the helpers of the workers still running.
    if (next >= a.levels.size()) {
      reap(true);
      continue;
    }
    // Levels are left to start: wake for a slot that comes free (a level's
    // helpers done) or for a level that ends.
    while (reap(false)) {
    }
    // A worker's end does not itself fill the pipe, as its slot returns only through reap, so the
    // 50 ms limit is what gets it noticed. If the pipe could not be made, poll ignores the
    // negative descriptor and this is a plain pause.
    pollfd slot{slots[0], POLLIN, 0};
    poll(&slot, 1, 50);
  }
  for (int fd : slots)
    if (fd >= 0) close(fd);
  lab::UseSlots(-1, -1);
  // Reports arrive in the order the workers finish. Table reads the first and last entries as the
  // lowest and highest level, so the sort must come before it.
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.level < y.level; });
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    // Takes the following argument as the option's value and moves `i` past it, so the loop does
    // not read it as an option. At the end of the line it returns false and leaves `v` alone.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (s == "-j" || s == "--jobs") {
      // atoi gives 0 for text that is no number, so the test against 1 refuses that too.
      if (!value(v) || (a.jobs = std::atoi(v.c_str())) < 1) return Usage("-j needs a count of 1 or more");
    } else if (s.rfind("-j", 0) == 0 && s.size() > 2) {
      // The attached form, as in -j8: the count starts after the two letters.
      if ((a.jobs = std::atoi(s.c_str() + 2)) < 1) return Usage("-j needs a count of 1 or more");
    } else if (s == "--out") {
      if (!value(v)) return Usage("--out needs a folder");
      a.out = v;
    } else if (s == "--slots") {
      // The pipe of free slots a level's worker may fork helpers on.
      int r = -1, w = -1;
      if (!value(v) || std::sscanf(v.c_str(), "%d,%d", &r, &w) != 2) return Usage("--slots needs two descriptors");
      lab::UseSlots(r, w);
    } else if (s == "--worker") {
      if (!value(v)) return Usage("--worker needs a file");
      a.out = v;
      a.worker = 1;
    } else if (s == "--title") {
      if (!value(a.title)) return Usage("--title needs a text");
    } else if (s == "--gates") {
      if (!value(a.gates)) return Usage("--gates needs a list");
    } else if (s == "--gates-file") {
      if (!value(v)) return Usage("--gates-file needs a file");
      a.gatesFile = v;
    } else if (s == "--random") {
      // Zero is allowed: MeasureLevel then plays no random attempts and their shares come out as
      // 0.
      if (!value(v) || (a.options.randomAttempts = std::atoi(v.c_str())) < 0) return Usage("--random needs a count");
    } else if (s == "--seed") {
      if (!value(v)) return Usage("--seed needs a number");
      a.options.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    } else if (s == "--rates") {
      if (!value(v) || !ParseRates(v, a.options.rates)) return Usage("--rates needs a list such as 60:6,144:4");
    } else if (s == "--assets") {
      if (!value(a.assets)) return Usage("--assets needs a folder");
    } else if (s == "--sweep") {
      a.sweep = true;
    } else if (s == "--boxes") {
      a.boxesOnly = true;
    } else if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
      if (!ParseLevels(s, a.levels)) return Usage(("cannot read the levels '" + s + "'").c_str());
    } else {
      return Usage(("unknown option " + s).c_str());
    }
  }
  if (a.levels.empty())
    for (int l = 1; l <= 72; ++l) a.levels.push_back(l);
  // Names are checked before any level is measured, so a typo does not cost a whole run. Names
  // from a gates file are checked by GateSet::Load.
  if (!a.gates.empty() && a.gates != "all") {
    auto names = lab::GateNames();
    std::stringstream in(a.gates);
    for (std::string g; std::getline(in, g, ',');)
      if (std::find(names.begin(), names.end(), g) == names.end()) return Usage(("no gate named " + g).c_str());
  }

  lab::GateSet gateSet;
  // A gates file takes the place of --gates when both are given; only the file can carry waivers.
  if (!a.gatesFile.empty()) {
    std::string error;
    auto set = lab::GateSet::Load(a.gatesFile, error);
    if (!set) return Usage(error.c_str());
    gateSet = *set;
  } else {
    gateSet.which = a.gates;
  }

  if (a.worker) {
    lab::LabGame game(a.assets);
    lab::LevelReport r = lab::MeasureLevel(game, a.levels.front(), a.options);
    // The stream is a temporary that closes at the end of this statement, so the JSON is written
    // out before the process exits and the parent reads it.
    std::ofstream(a.out) << lab::ToJson(r).dump(1) << "\n";
    return 0;
  }

  if (a.boxesOnly) {
    lab::LabGame game(a.assets);
    for (int level : a.levels) {
      std::printf("level %d:", level);
      for (const auto& b : game.Boxes(level)) std::printf("  %s (%s, x %.2f)", b.path.c_str(), b.kind.c_str(), b.x);
      std::printf("\n");
    }
    return 0;
  }

  if (a.sweep) {
    lab::LabGame game(a.assets);
    for (int level : a.levels) {
      auto solution = Solution::Load(Solution::FileFor(level));
      if (!solution) continue;
      for (size_t i = 0; i < solution->taps.size(); ++i) {
        std::printf("level %d, tap %zu (%s, shipped at %.2f s): stars at", level, i + 1, solution->taps[i].box.c_str(),
                    solution->taps[i].time);
        for (const auto& r : a.options.rates) std::printf(" %d fps x%d |", r.fps, r.phases);
        std::printf("\n");
        // About a hundred times for each tap. The default rates have 3 + 6 + 2 + 4 = 15 phases, so
        // one tap costs some 1500 games, played one after another in this process.
        for (float t = 1.05f; t <= 6.f; t += 0.05f) {
          auto taps = solution->taps;
          taps[i].time = t;
          std::printf("  %.2f ", t);
          for (const auto& r : a.options.rates) {
            // Prints one digit of stars for each phase. The phases split a 20 ms physics step
            // evenly: for 60:6 the offsets are 0, 3333, 6666, 10000, 13333 and 16666 microseconds.
            for (int p = 0; p < r.phases; ++p)
              std::printf("%d", game.Play(level, taps, {r.fps, 20000LL * p / r.phases}, solution->timeLimit).stars);
            std::printf(" ");
          }
          std::printf("\n");
        }
      }
    }
    return 0;
  }

  auto began = std::chrono::steady_clock::now();
  // The process id keeps runs at the same time from writing to each other's level files.
  fs::path scratch = fs::temp_directory_path() / ("brisquel-level-lab-run-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  // posix_spawn does not search PATH, so the program's real path is used instead of argv[0].
  std::string self = fs::canonical("/proc/self/exe").string();
  std::vector<lab::LevelReport> reports = MeasureInProcesses(a, self.c_str(), scratch);
  // Every worker has been reaped and its file read by now, so nothing still needs the folder.
  fs::remove_all(scratch);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::string table = lab::Table(reports);
  int attempts = 0;
  for (const auto& r : reports) attempts += r.attempts;
  char footer[256];
  std::snprintf(footer, sizeof footer, "\n%zu levels, %d games played in %.0f s with %d processes.\n",
                reports.size(), attempts, seconds, a.jobs);
  std::printf("%s%s", table.c_str(), footer);

  if (!a.out.empty()) {
    fs::create_directories(a.out);
    std::ofstream(a.out / "report.md") << "# " << a.title << "\n\n" << table << footer;
    nlohmann::json all = nlohmann::json::array();
    for (const auto& r : reports) all.push_back(lab::ToJson(r));
    // An array of the same objects the workers write, so FromJson can read each element.
    std::ofstream(a.out / "report.json") << all.dump(1) << "\n";
    std::string error;
    // A chart that cannot be written is reported but leaves the exit status alone.
    if (!lab::WriteChart(reports, a.title, a.out / "difficulty.png", error)) std::fprintf(stderr, "%s\n", error.c_str());
  }

  int failed = 0, waived = 0;
  if (!gateSet.which.empty()) {
    std::printf("\nGates:\n");
    for (const auto& g : lab::Gates(reports, gateSet)) {
      // A waived failure is counted apart and does not make the run exit with 1.
      failed += !g.held && !g.waived;
      waived += g.waived;
      // Level 0 marks a result that covers a whole world, so no level is printed for it.
      std::string where = g.level ? "level " + std::to_string(g.level) : "";
      std::string detail = g.detail;
      // A waiver for a gate that now holds is pointed out so that it can be removed from the file.
      // count comes before at, which would throw for a gate without waivers.
      if (g.held && gateSet.waived.count(g.gate) && gateSet.waived.at(g.gate).count(g.level))
        detail += (detail.empty() ? "" : "; ") + std::string("its waiver can go");
      std::printf("  %-6s %-19s %-9s %s\n", g.held ? "held" : g.waived ? "waived" : "FAIL", g.gate.c_str(),
                  where.c_str(), detail.c_str());
    }
    std::printf("%d gate%s failed, %d waived\n", failed, failed == 1 ? "" : "s", waived);
  }
  return failed ? 1 : 0;
}
