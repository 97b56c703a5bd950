#include "tools/level_lab/measure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "tools/level_lab/helpers.h"
#include "tools/level_lab/strategies.h"

namespace lab {

namespace {

constexpr int64_t kStepMicros = 20000;  // the physics runs at 50 Hz
constexpr float kWindowReach = 1.5f;    // the sweep looks this far either side of a tap
constexpr int kRefinements = 3;         // halvings of each window edge

// Plays one tap list at every phase of one frame rate.
struct Player {
  LabGame& game;
  int level;
  float limit;
  int played = 0;

  int Stars(const std::vector<SolutionTap>& taps, const Clock& clock) {
    ++played;
    return game.Play(level, taps, clock, limit).stars;
  }
  // The fewest stars over the phases; stops at the first phase below `need`.
  int Worst(const std::vector<SolutionTap>& taps, const FrameRate& rate, int need = 4) {
    int worst = 3;
    for (int p = 0; p < rate.phases; ++p) {
      worst = std::min(worst, Stars(taps, Phase(rate, p)));
      if (worst < need) break;
    }
    return worst;
  }
  static Clock Phase(const FrameRate& rate, int p) {
    return {rate.fps, kStepMicros * p / std::max(1, rate.phases)};
  }
};

std::vector<SolutionTap> Moved(std::vector<SolutionTap> taps, size_t i, float time) {
  taps[i].time = time;
  return taps;
}

// The window of tap `i` at one frame rate: outwards from the shipped time on
// a grid, then each edge halved towards the first failing time.
std::pair<float, float> WindowAt(Player& player, const Solution& s, size_t i, const FrameRate& rate,
                                 const Options& o) {
  const float shipped = s.taps[i].time;
  auto good = [&](float t) { return player.Worst(Moved(s.taps, i, t), rate, s.stars) >= s.stars; };
  if (!good(shipped)) return {shipped, shipped};
  float lo = std::max(o.sweepFrom, shipped - kWindowReach), hi = shipped + kWindowReach;
  auto edge = [&](float dir, float bound) {
    float last = shipped;
    for (float t = shipped + dir * o.sweepStep; dir < 0 ? t >= bound - 1e-4f : t <= bound + 1e-4f;
         t += dir * o.sweepStep) {
      if (!good(t)) {
        float bad = t;
        for (int k = 0; k < kRefinements; ++k) {
          float mid = (last + bad) / 2;
          (good(mid) ? last : bad) = mid;
        }
        return last;
      }
      last = t;
    }
    return bound;
  };
  return {edge(-1, lo), edge(+1, hi)};
}

}  // namespace

LevelReport MeasureLevel(LabGame& game, int level, const Options& o) {
  auto began = std::chrono::steady_clock::now();
  LevelReport r;
  r.level = level;
  auto solution = Solution::Load(Solution::FileFor(level));
  if (!solution) {
    r.problem = "no readable solution";
    return r;
  }
  r.taps = static_cast<int>(solution->taps.size());
  r.solutionStars = solution->stars;
  r.boxes = game.Boxes(level);
  for (const Overhang& o : game.OutOfFrame(level)) {
    char where[96];
    std::snprintf(where, sizeof where, " [%.2f, %.2f]-[%.2f, %.2f]", o.x0, o.y0, o.x1, o.y1);
    r.outOfFrame.push_back(o.path + where);
  }

  // The shipped solution at the reference clock sets the attempts' time limit.
  Outcome ref = game.Play(level, solution->taps, {60, 0}, solution->timeLimit);
  r.solutionWinTime = ref.winTime;
  if (!ref.problem.empty()) r.problem = ref.problem;
  float limit = std::min(solution->timeLimit, std::max(10.f, 1.5f * ref.winTime + 3.f));
  Player player{game, level, limit};
  const Clock reference{60, 0};
  const int refStars = player.Stars(solution->taps, reference);

  // The rest is jobs that do not depend on each other: played here or on
  // helpers (helpers.h), the slowest first, and read back in a fixed order.
  const std::vector<Strategy> naive = NaiveStrategies(r.boxes);
  // Random players: at each frame rate, the phases in turn.
  std::vector<Strategy> randoms;
  std::mt19937 random(o.seed * 1000u + static_cast<uint32_t>(level));
  for (size_t k = 0; k < o.rates.size(); ++k)
    for (int a = 0; a < o.randomAttempts; ++a) randoms.push_back(RandomStrategy(r.boxes, random));
  std::set<std::string> inSolution;
  for (const auto& t : solution->taps) inSolution.insert(t.box);
  std::vector<const Box*> others;
  for (const Box& b : r.boxes)
    if (!inSolution.count(b.path)) others.push_back(&b);
  const bool orderJob = solution->taps.size() > 1 && solution->taps.size() <= 4;

  enum class Kind { Window, Order, Worst, Naive, Random, Decoy };
  struct Job {
    Kind kind;
    size_t a = 0, b = 0;
  };
  std::vector<Job> jobs;
  for (size_t i = 0; i < solution->taps.size(); ++i)
    for (size_t k = 0; k < o.rates.size(); ++k) jobs.push_back({Kind::Window, i, k});
  if (orderJob) jobs.push_back({Kind::Order});
  for (size_t k = 0; k < o.rates.size(); ++k) jobs.push_back({Kind::Worst, k});
  for (size_t s = 0; s < naive.size(); ++s)
    for (size_t k = 0; k < o.rates.size(); ++k) jobs.push_back({Kind::Naive, s, k});
  for (size_t a = 0; a < randoms.size(); ++a) jobs.push_back({Kind::Random, a, a / std::max(1, o.randomAttempts)});
  for (size_t d = 0; d < others.size(); ++d) jobs.push_back({Kind::Decoy, d});

  auto play = [&](size_t j) {
    const Job& job = jobs[j];
    Player p{game, level, limit};
    JobResult out;
    switch (job.kind) {
      case Kind::Window: {
        auto [from, to] = WindowAt(p, *solution, job.a, o.rates[job.b], o);
        out.values = {from, to};
        break;
      }
      case Kind::Order: {
        // The solution's boxes over the same times in another order.
        bool matters = false;
        std::vector<size_t> perm(solution->taps.size());
        for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
        while (std::next_permutation(perm.begin(), perm.end()) && !matters) {
          auto taps = solution->taps;
          for (size_t i = 0; i < perm.size(); ++i) taps[i].box = solution->taps[perm[i]].box;
          matters = p.Stars(taps, reference) < refStars;
        }
        out.values = {matters ? 1.f : 0.f};
        break;
      }
      case Kind::Worst:
        out.values = {static_cast<float>(p.Worst(solution->taps, o.rates[job.a]))};
        break;
      case Kind::Naive: {
        const FrameRate& rate = o.rates[job.b];
        for (int ph = 0; ph < rate.phases; ++ph)
          out.values.push_back(static_cast<float>(p.Stars(naive[job.a].taps, Player::Phase(rate, ph))));
        break;
      }
      case Kind::Random: {
        const FrameRate& rate = o.rates[job.b];
        const int a = static_cast<int>(job.a) % std::max(1, o.randomAttempts);
        out.values = {static_cast<float>(p.Stars(randoms[job.a].taps, Player::Phase(rate, a % rate.phases)))};
        break;
      }
      case Kind::Decoy: {
        // A box outside the solution whose extra tap, at the start or after
        // the solution's last tap, costs stars (at the reference clock).
        bool decoy = false;
        for (float when : {kFirstTap, solution->taps.empty() ? kFirstTap : solution->taps.back().time + 0.5f}) {
          auto taps = solution->taps;
          taps.push_back({others[job.a]->path, when});
          if ((decoy = p.Stars(taps, reference) < refStars)) break;
        }
        out.values = {decoy ? 1.f : 0.f};
        break;
      }
    }
    out.played = p.played;
    return out;
  };
  const std::vector<JobResult> results = RunJobs(jobs.size(), play);

  int played = player.played;
  std::vector<const JobResult*> windows, worst, naiveAt, randomAt, decoys;
  for (size_t j = 0; j < jobs.size(); ++j) {
    played += results[j].played;
    const JobResult* res = &results[j];
    switch (jobs[j].kind) {
      case Kind::Window: windows.push_back(res); break;
      case Kind::Order: r.orderMatters = res->values.at(0) != 0; break;
      case Kind::Worst: worst.push_back(res); break;
      case Kind::Naive: naiveAt.push_back(res); break;
      case Kind::Random: randomAt.push_back(res); break;
      case Kind::Decoy: decoys.push_back(res); break;
    }
  }

  r.solutionWorst = 3;
  for (const JobResult* w : worst) r.solutionWorst = std::min(r.solutionWorst, static_cast<int>(w->values.at(0)));

  // Naive strategies at every phase of every frame rate.
  for (size_t s = 0; s < naive.size(); ++s) {
    for (size_t k = 0; k < o.rates.size(); ++k) {
      int least = 3;
      for (float stars : naiveAt[s * o.rates.size() + k]->values) {
        r.naive.Add(static_cast<int>(stars));
        least = std::min(least, static_cast<int>(stars));
      }
      if (least == 3) {
        r.naiveAlways3.push_back(naive[s].name + " @ " + std::to_string(o.rates[k].fps));
        if (naive[s].name == "all at once" && o.rates[k].fps == 60) r.allAtOnce3 = true;
      }
    }
  }
  for (const JobResult* a : randomAt) r.random.Add(static_cast<int>(a->values.at(0)));
  for (size_t d = 0; d < others.size(); ++d)
    if (decoys[d]->values.at(0) != 0) r.decoys.push_back(others[d]->path);

  // Each solution tap's 3-star window at every frame rate.
  r.narrowestWindow = 1e9f;
  for (size_t i = 0; i < solution->taps.size(); ++i) {
    TapWindow w;
    w.box = solution->taps[i].box;
    w.shipped = solution->taps[i].time;
    w.narrowest = 1e9f;
    w.wholeSweep = true;
    for (size_t k = 0; k < o.rates.size(); ++k) {
      const JobResult& at = *windows[i * o.rates.size() + k];
      const float from = at.values.at(0), to = at.values.at(1);
      float lo = std::max(o.sweepFrom, w.shipped - kWindowReach), hi = w.shipped + kWindowReach;
      if (from > lo + 1e-4f || to < hi - 1e-4f) w.wholeSweep = false;
      if (to - from < w.narrowest) {
        w.narrowest = to - from;
        w.from = from;
        w.to = to;
      }
    }
    if (!w.wholeSweep) r.timingMatters = true;
    // A tap that works at any time of the sweep asks nothing of the hand.
    r.narrowestWindow = std::min(r.narrowestWindow, w.wholeSweep ? 2 * kWindowReach : w.narrowest);
    r.windows.push_back(w);
  }
  if (r.windows.empty()) r.narrowestWindow = 0;

  r.attempts = played + 2 + static_cast<int>(r.boxes.size() ? 1 : 0);
  r.difficulty = DifficultyScore(r);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return r;
}

double DifficultyScore(const LevelReport& r) {
  double random3 = r.random.Of(3), naive3 = r.naive.Of(3);
  // A window of 2 s or more asks nothing of the hand; 0.25 s asks the most a mouse can give.
  double w = r.windows.empty() ? 2.0 : std::clamp(static_cast<double>(r.narrowestWindow), 0.25, 2.0);
  double tight = (2.0 - w) / (2.0 - 0.25);
  double taps = std::clamp((r.taps - 1) / 3.0, 0.0, 1.0);
  return 10.0 * (0.45 * (1 - random3) + 0.25 * (1 - naive3) + 0.2 * tight + 0.1 * taps);
}

}  // namespace lab
