/*
 * Turns level reports into JSON and back, into a Markdown table, and into pass or fail results for
 * named gates. A worker process writes its report with ToJson and the parent rebuilds it with
 * FromJson, so the two must agree on keys. The rebuilt reports, sorted by level, then feed Table
 * and Gates. GateSet::Load reads a choice of gates and waived levels from a file, and the Gates
 * overload that takes a GateSet runs the plain one and marks failures as waived. The functions
 * share no state; they work on their arguments alone.
 */
#include "tools/level_lab/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace lab {

namespace {

// Stores counts, not percentages, so Share::Of gives the same result after reading back. The
// counts are cumulative: an attempt with 2 stars is in both the first and the second.
nlohmann::json ShareJson(const Share& s) { return {{"attempts", s.attempts}, {"won", {s.won[0], s.won[1], s.won[2]}}}; }

Share ShareFrom(const nlohmann::json& j) {
  Share s;
  s.attempts = j.at("attempts").get<int>();
  for (int i = 0; i < 3; ++i) s.won[i] = j.at("won").at(static_cast<size_t>(i)).get<int>();
  return s;
}

// Takes a fraction: 0.256 becomes "26%".
std::string Pct(double v) {
  char b[16];
  std::snprintf(b, sizeof b, "%.0f%%", 100 * v);
  return b;
}

std::string Fixed(double v, int digits) {
  char b[32];
  std::snprintf(b, sizeof b, "%.*f", digits, v);
  return b;
}

std::string Shares(const Share& s) { return Pct(s.Of(1)) + " / " + Pct(s.Of(2)) + " / " + Pct(s.Of(3)); }

// "any time" needs every tap to work throughout its sweep. Otherwise the narrowest window is
// shown, in which MeasureLevel counts a tap that works throughout as 3 s wide.
std::string WindowText(const LevelReport& r) {
  if (r.windows.empty()) return "-";
  bool whole = std::all_of(r.windows.begin(), r.windows.end(), [](const TapWindow& w) { return w.wholeSweep; });
  return whole ? "any time" : Fixed(r.narrowestWindow, 2) + " s";
}

// Averages `f` over the levels from `from` to `to`, both included, and gives 0 when there are
// none. Each level weighs the same, however many attempts it had. `f` is a plain function pointer,
// so a lambda passed here cannot capture.
double Mean(const std::vector<LevelReport>& levels, int from, int to, double (*f)(const LevelReport&)) {
  double sum = 0;
  int n = 0;
  for (const auto& r : levels)
    if (r.level >= from && r.level <= to) sum += f(r), ++n;
  return n ? sum / n : 0;
}

// The shipped solution at every frame rate earns what it claims.
GateResult SolutionGate(const LevelReport& r) {
  // Three conditions must hold together: no problem, a worst result no lower than the claim, and a
  // claim of 3. A solution that claims 2 stars and earns 2 at every clock still fails.
  return {"solution", r.level, r.problem.empty() && r.solutionWorst >= r.solutionStars && r.solutionStars == 3,
          "claims " + std::to_string(r.solutionStars) + ", fewest " + std::to_string(r.solutionWorst) + " stars" +
              (r.problem.empty() ? "" : "; " + r.problem)};
}

}  // namespace

// A key renamed or dropped here must change in FromJson as well, where a missing one throws.
nlohmann::json ToJson(const LevelReport& r) {
  nlohmann::json boxes = nlohmann::json::array(), windows = nlohmann::json::array();
  for (const Box& b : r.boxes) boxes.push_back({{"path", b.path}, {"kind", b.kind}, {"x", b.x}, {"y", b.y}});
  for (const TapWindow& w : r.windows)
    windows.push_back({{"box", w.box}, {"shipped", w.shipped}, {"from", w.from}, {"to", w.to},
                       {"narrowest", w.narrowest}, {"wholeSweep", w.wholeSweep}});
  return {{"level", r.level},
          {"taps", r.taps},
          {"boxes", boxes},
          {"decoys", r.decoys},
          {"outOfFrame", r.outOfFrame},
          {"solutionStars", r.solutionStars},
          {"solutionWorst", r.solutionWorst},
          {"solutionWinTime", r.solutionWinTime},
          {"naive", ShareJson(r.naive)},
          {"random", ShareJson(r.random)},
          {"naiveAlways3", r.naiveAlways3},
          {"allAtOnce3", r.allAtOnce3},
          {"orderMatters", r.orderMatters},
          {"timingMatters", r.timingMatters},
          {"windows", windows},
          {"narrowestWindow", r.narrowestWindow},
          {"difficulty", r.difficulty},
          {"attempts", r.attempts},
          {"seconds", r.seconds},
          {"problem", r.problem}};
}

// The braced lists fill Box and TapWindow by position, so reordering the fields of those structs
// would put values in the wrong place.
LevelReport FromJson(const nlohmann::json& j) {
  LevelReport r;
  r.level = j.at("level").get<int>();
  r.taps = j.at("taps").get<int>();
  for (const auto& b : j.at("boxes"))
    r.boxes.push_back({b.at("path").get<std::string>(), b.at("kind").get<std::string>(), b.at("x").get<float>(),
                       b.at("y").get<float>()});
  r.decoys = j.at("decoys").get<std::vector<std::string>>();
  // The one optional key: a report without it reads as having no pieces out of frame.
  if (j.contains("outOfFrame")) r.outOfFrame = j.at("outOfFrame").get<std::vector<std::string>>();
  r.solutionStars = j.at("solutionStars").get<int>();
  r.solutionWorst = j.at("solutionWorst").get<int>();
  r.solutionWinTime = j.at("solutionWinTime").get<float>();
  r.naive = ShareFrom(j.at("naive"));
  r.random = ShareFrom(j.at("random"));
  r.naiveAlways3 = j.at("naiveAlways3").get<std::vector<std::string>>();
  r.allAtOnce3 = j.at("allAtOnce3").get<bool>();
  r.orderMatters = j.at("orderMatters").get<bool>();
  r.timingMatters = j.at("timingMatters").get<bool>();
  for (const auto& w : j.at("windows"))
    r.windows.push_back({w.at("box").get<std::string>(), w.at("shipped").get<float>(), w.at("from").get<float>(),
                         w.at("to").get<float>(), w.at("narrowest").get<float>(), w.at("wholeSweep").get<bool>()});
  r.narrowestWindow = j.at("narrowestWindow").get<float>();
  r.difficulty = j.at("difficulty").get<double>();
  r.attempts = j.at("attempts").get<int>();
  r.seconds = j.at("seconds").get<double>();
  r.problem = j.at("problem").get<std::string>();
  return r;
}

// Expects the reports in level order, as the summary takes its range from the first and last. A
// level with a problem shows "problem" in place of its stars.
std::string Table(const std::vector<LevelReport>& levels) {
  std::ostringstream o;
  o << "| level | taps | boxes | decoys | order | timing | solution | all at once 3★ | naive ≥1★/≥2★/3★ | random "
       "≥1★/≥2★/3★ | narrowest 3★ window | difficulty |\n";
  o << "|---:|---:|---:|---:|:-:|:-:|:-:|:-:|:-:|:-:|---:|---:|\n";
  for (const auto& r : levels) {
    o << "| " << r.level << " | " << r.taps << " | " << r.boxes.size() << " | " << r.decoys.size() << " | "
      << (r.orderMatters ? "yes" : "-") << " | " << (r.timingMatters ? "yes" : "-") << " | "
      << (r.problem.empty() ? std::to_string(r.solutionWorst) + "★" : "problem") << " | "
      << (r.allAtOnce3 ? "yes" : "-") << " | " << Shares(r.naive) << " | " << Shares(r.random) << " | "
      << WindowText(r) << " | " << Fixed(r.difficulty, 1) << " |\n";
  }
  o << "\n| levels | all at once 3★ | naive 3★ | random 3★ | mean difficulty |\n|---|---:|---:|---:|---:|\n";
  // With no reports the range is 1 to 0, so the loop over blocks does not run.
  int first = levels.empty() ? 1 : levels.front().level, last = levels.empty() ? 0 : levels.back().level;
  // Adds one summary row, or none when no report falls in the range, so gaps between measured
  // levels leave no empty rows.
  auto block = [&](int from, int to) {
    int n = 0, aao = 0;
    for (const auto& r : levels)
      if (r.level >= from && r.level <= to) ++n, aao += r.allAtOnce3;
    if (!n) return;
    o << "| " << from << "-" << to << " | " << aao << "/" << n << " | "
      << Pct(Mean(levels, from, to, [](const LevelReport& r) { return r.naive.Of(3); })) << " | "
      << Pct(Mean(levels, from, to, [](const LevelReport& r) { return r.random.Of(3); })) << " | "
      << Fixed(Mean(levels, from, to, [](const LevelReport& r) { return r.difficulty; }), 1) << " |\n";
  };
  int blocks = 0;
  // Blocks of twelve are aligned to level 1, not to the first level measured: if that is 15, then
  // 14 / 12 * 12 + 1 starts the block at 13.
  for (int from = (first - 1) / 12 * 12 + 1; from <= last; from += 12, ++blocks) block(from, from + 11);
  // A row for the whole range would repeat the first one if there were a single block. Levels 1-24
  // give 1-12, 13-24 and then 1-24.
  if (blocks > 1) block(first, last);
  return o.str();
}

// The names that --gates and gates files are checked against, and what "all" expands to. A name
// added here also needs its test in Gates, or it is accepted and yields no result.
std::vector<std::string> GateNames() {
  return {"solution", "at-once", "naive", "decoy-order-timing", "fair-window", "frame", "random-falls", "star-gate"};
}

// Gives the results level by level, then world by world. A gate that does not apply adds no
// result, which differs from one that holds.
std::vector<GateResult> Gates(const std::vector<LevelReport>& levels, const std::string& which) {
  std::set<std::string> on;
  if (which == "all") {
    for (auto& g : GateNames()) on.insert(g);
  } else {
    std::stringstream in(which);
    for (std::string g; std::getline(in, g, ',');) on.insert(g);
  }
  std::vector<GateResult> out;
  for (const auto& r : levels) {
    if (on.count("solution")) out.push_back(SolutionGate(r));
    // Levels 1-3 of a world may teach with one obvious tap.
    bool teaching = (r.level - 1) % 24 < 3;
    // A world is 24 levels, so levels 1-3, 25-27 and 49-51 are exempt. Level 28 gives 27 % 24 = 3
    // and is checked.
    if (on.count("at-once") && !teaching)
      out.push_back({"at-once", r.level, !r.allAtOnce3, r.allAtOnce3 ? "every box at once wins 3 stars" : ""});
    if (on.count("naive") && !teaching) {
      // One strategy that wins 3 stars in every phase of a single frame rate is enough to fail;
      // the detail lists all of them.
      std::string who;
      for (const auto& s : r.naiveAlways3) who += (who.empty() ? "" : ", ") + s;
      out.push_back({"naive", r.level, r.naiveAlways3.empty(), who.empty() ? "" : "3 stars in every phase: " + who});
    }
    // Applies from the sixth level of each world: level 30 gives 29 % 24 = 5. Any one of the three
    // properties is enough to hold.
    if (on.count("decoy-order-timing") && (r.level - 1) % 24 >= 5) {
      bool held = !r.decoys.empty() || r.orderMatters || r.timingMatters;
      out.push_back({"decoy-order-timing", r.level, held, held ? "" : "no decoy, and neither order nor timing matters"});
    }
    if (on.count("fair-window")) {
      // Uses each tap's width at its worst frame rate. A tap whose shipped time already misses the
      // solution's stars there has a window of 0 and fails.
      std::string tight;
      for (const auto& w : r.windows)
        if (w.narrowest < 0.25f) tight += (tight.empty() ? "" : ", ") + w.box + " " + Fixed(w.narrowest, 2) + " s";
      out.push_back({"fair-window", r.level, tight.empty(), tight.empty() ? "" : "3-star window under 0.25 s: " + tight});
    }
    if (on.count("frame")) {
      std::string where;
      for (const auto& o : r.outOfFrame) where += (where.empty() ? "" : ", ") + o;
      out.push_back({"frame", r.level, where.empty(), where.empty() ? "" : "outside the playfield or in the header: " + where});
    }
  }
  // Over each world's run of levels present.
  std::map<int, std::vector<const LevelReport*>> worlds;
  // Level 24 falls in world 0 and level 25 in world 1. The pointers refer to the caller's vector,
  // which must stay unchanged while they are in use.
  for (const auto& r : levels) worlds[(r.level - 1) / 24].push_back(&r);
  for (auto& [world, rs] : worlds) {
    // With at least twelve levels the first six and the last six do not overlap.
    if (rs.size() < 12) continue;
    if (on.count("random-falls")) {
      double head = 0, tail = 0;
      for (size_t i = 0; i < 6; ++i) head += rs[i]->random.Of(3) / 6, tail += rs[rs.size() - 6 + i]->random.Of(3) / 6;
      // The fall must be strict: equal shares fail, even when both are 0.
      out.push_back({"random-falls", 0, tail < head,
                     "random 3★ share " + Pct(head) + " in levels " + std::to_string(rs.front()->level) + "-" +
                         std::to_string(rs[5]->level) + ", " + Pct(tail) + " in the last six"});
    }
    // The gates after levels 24 and 48 ask 70 of the first 72 stars and 130 of the first 144.
    if (on.count("star-gate") && rs.size() == 24 && world <= 1) {
      // Each level adds the lower of its claim and its worst result, so a claim of 3 that drops to
      // 2 at some clock adds 2. In world 0, two stars lost leave 70 and hold; three leave 69 and
      // fail.
      int stars = 0;
      bool whole = true;
      // The count starts at level 1 for both worlds, so world 1 also needs every level of world 0.
      // If one is absent, `whole` drops the result instead of failing the gate.
      for (int l = 1; l <= 24 * (world + 1); ++l) {
        auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelReport& r) { return r.level == l; });
        if (it == levels.end()) whole = false;
        else stars += std::min(it->solutionStars, it->solutionWorst);
      }
      int needed = world == 0 ? 70 : 130;
      if (whole)
        out.push_back({"star-gate", 0, stars >= needed,
                       std::to_string(stars) + " of " + std::to_string(72 * (world + 1)) + " stars in levels 1-" +
                           std::to_string(24 * (world + 1)) + " reachable by the solutions (the gate after level " +
                           std::to_string(24 * (world + 1)) + " asks " + std::to_string(needed) + ")"});
    }
  }
  return out;
}

// On failure returns nothing and sets `error` to the file's path and the field at fault; on
// success `error` is left untouched.
std::optional<GateSet> GateSet::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  auto fail = [&](const std::string& what) -> std::optional<GateSet> {
    error = file.string() + ": " + what;
    return std::nullopt;
  };
  if (!in) return fail("cannot open the file");
  // The last two arguments turn exceptions off and let the file contain comments, for example to
  // explain a waiver.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto names = GateNames();
  auto known = [&](const std::string& g) { return std::find(names.begin(), names.end(), g) != names.end(); };
  GateSet set;
  if (!j.contains("gates") || !j["gates"].is_array() || j["gates"].empty())
    return fail("field 'gates': expected a list of gate names");
  set.which.clear();
  for (const auto& g : j["gates"]) {
    // "all" is not in GateNames, so a file has to list its gates one by one.
    if (!g.is_string() || !known(g.get<std::string>())) return fail("field 'gates': unknown gate " + g.dump());
    // Joined with commas because that is the form Gates splits again.
    set.which += (set.which.empty() ? "" : ",") + g.get<std::string>();
  }
  if (j.contains("waived")) {
    if (!j["waived"].is_object()) return fail("field 'waived': expected {gate: [levels]}");
    for (const auto& [gate, levels] : j["waived"].items()) {
      // A waiver may name a gate that `gates` leaves out; it then has no result to act on.
      if (!known(gate)) return fail("field 'waived': unknown gate '" + gate + "'");
      if (!levels.is_array()) return fail("field 'waived." + gate + "': expected a list of levels");
      for (const auto& l : levels) {
        if (!l.is_number_integer()) return fail("field 'waived." + gate + "': expected level numbers");
        set.waived[gate].insert(l.get<int>());
      }
    }
  }
  return set;
}

std::vector<GateResult> Gates(const std::vector<LevelReport>& levels, const GateSet& set) {
  auto out = Gates(levels, set.which);
  for (auto& g : out) {
    auto it = set.waived.find(g.gate);
    // Waives failures alone, so a held result stays plain and main can tell that its waiver is no
    // longer needed. World results carry level 0, so listing 0 waives that gate for every world.
    g.waived = !g.held && it != set.waived.end() && it->second.count(g.level);
  }
  return out;
}

}  // namespace lab
