// The class-wide events behind level rotation: order, keys, changes while
// raising, and changes from several threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pieces/class_event.h"

namespace pieces1 {
namespace {

// Checks ClassEvent through its keyed Add, Remove, Invoke and Count, each test on an event of its
// own. Handlers write to a log, which shows both who was called and in what order. A second Add
// under a held key is dropped and the first handler stays; removing an absent key does nothing.
TEST(ClassEvent, CallsInOrderOfAddingOncePerKey) {
  ClassEvent<> event;
  std::vector<std::string> calls;
  int a = 0, b = 0;
  event.Invoke();  // nothing added: nothing happens
  event.Add(&a, [&] { calls.push_back("a"); });
  event.Add(&b, [&] { calls.push_back("b"); });
  event.Add(&a, [&] { calls.push_back("a again"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  event.Remove(&a);
  event.Remove(&a);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST(ClassEvent, HandlerLeavingDuringARaiseDoesNotCutItShort) {
  ClassEvent<> event;
  std::vector<int> calls;
  int keys[3];
  // Handler 1 is removed before its turn yet still runs in this raise; both removals show only in
  // the next one, which logs just 2.
  event.Add(&keys[0], [&] { calls.push_back(0); event.Remove(&keys[0]); event.Remove(&keys[1]); });
  event.Add(&keys[1], [&] { calls.push_back(1); });
  event.Add(&keys[2], [&] { calls.push_back(2); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST(ClassEvent, ChangesFromSeveralThreadsAreNotLost) {
  ClassEvent<> event;
  constexpr int kThreads = 4, kEach = 300;
  static char keys[kThreads][kEach];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&event, t] {
      for (int i = 0; i < kEach; ++i) event.Add(&keys[t][i], [] {});
      for (int i = 0; i < kEach; i += 2) event.Remove(&keys[t][i]);
    });
  for (auto& th : threads) th.join();
  // Each thread adds 300 keys and removes the 150 with an even index, so 4 * 150 = 600 remain.
  EXPECT_EQ(event.Count(), kThreads * kEach / 2);
}

}  // namespace
}  // namespace pieces1
