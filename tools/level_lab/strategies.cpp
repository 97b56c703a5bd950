/*
 * Builds the tap sequences that stand for unplanned play. NaiveStrategies lists fixed patterns and
 * then walks through ordered choices of a few boxes, passing each through one filter that drops
 * repeats; RandomStrategy draws a single attempt from the caller's generator. Both start no
 * earlier than kFirstTap and name boxes by their full path.
 */
#include "tools/level_lab/strategies.h"

#include <algorithm>
#include <functional>
#include <set>

namespace lab {

namespace {

constexpr float kInARow = 0.4f;    // left to right, right to left
constexpr float kSubsetGap = 0.5f; // a few boxes in some order
constexpr size_t kSubsetMax = 4;

// Identity of a tap sequence: paths and whole milliseconds, in list order. The strategy name is
// left out, so equal taps under two names collide.
std::string Key(const std::vector<SolutionTap>& taps) {
  std::string k;
  for (const auto& t : taps) k += t.box + "@" + std::to_string(static_cast<int>(t.time * 1000)) + ";";
  return k;
}

// Last part of the path, for display names only; two boxes may share it without being merged,
// because Key uses the full path.
std::string Short(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<Strategy> NaiveStrategies(const std::vector<Box>& boxes) {
  std::vector<Strategy> out;
  std::set<std::string> seen;
  auto add = [&](std::string name, std::vector<SolutionTap> taps) {
    // The first name wins. With a single box, every pattern below is the same one tap, and only
    // "all at once" remains.
    if (taps.empty() || !seen.insert(Key(taps)).second) return;
    out.push_back({std::move(name), std::move(taps)});
  };
  std::vector<SolutionTap> all, ltr, rtl;
  for (size_t i = 0; i < boxes.size(); ++i) {
    all.push_back({boxes[i].path, kFirstTap});
    ltr.push_back({boxes[i].path, kFirstTap + kInARow * static_cast<float>(i)});
    rtl.push_back({boxes[boxes.size() - 1 - i].path, kFirstTap + kInARow * static_cast<float>(i)});
  }
  add("all at once", all);
  add("left to right", ltr);
  add("right to left", rtl);
  for (const Box& b : boxes) add("alone: " + Short(b.path), {{b.path, kFirstTap}});
  // Every ordered choice of up to four boxes, 0.5 s apart.
  std::vector<size_t> chosen;
  std::vector<bool> used(boxes.size(), false);
  // Depth-first search that records each prefix before extending it. Four boxes give 4 + 12 + 24 +
  // 24 = 64 sequences, of which the 4 single ones repeat "alone". It is a std::function so that
  // the lambda can call itself.
  std::function<void()> grow = [&] {
    if (!chosen.empty()) {
      std::vector<SolutionTap> taps;
      std::string name = "order:";
      for (size_t i = 0; i < chosen.size(); ++i) {
        taps.push_back({boxes[chosen[i]].path, kFirstTap + kSubsetGap * static_cast<float>(i)});
        name += (i ? " > " : " ") + Short(boxes[chosen[i]].path);
      }
      add(name, taps);
    }
    if (chosen.size() == kSubsetMax) return;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (used[i]) continue;
      used[i] = true;
      chosen.push_back(i);
      grow();
      // Undo the choice so that the next box starts from the same prefix.
      chosen.pop_back();
      used[i] = false;
    }
  };
  grow();
  return out;
}

Strategy RandomStrategy(const std::vector<Box>& boxes, std::mt19937& random) {
  std::vector<size_t> order(boxes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::uniform_real_distribution<float> when(kFirstTap, kFirstTap + 4.f);
  std::vector<float> times;
  for (size_t i = 0; i < order.size(); ++i) times.push_back(when(random));
  // Sorting puts the taps in time order; the shuffled boxes still make the order random.
  std::sort(times.begin(), times.end());
  Strategy s{"random", {}};
  for (size_t i = 0; i < order.size(); ++i) s.taps.push_back({boxes[order[i]].path, times[i]});
  return s;
}

}  // namespace lab
