// Numbers read from text: the strtod reading used where the standard library
// has no floating-point from_chars must read exactly what from_chars reads.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/number_text.h"

namespace {

struct Case {
  std::string text;
  size_t taken;  // characters read; 0 = no number
  double value;
};

TEST(NumberText, StrtodReadingMatchesFromChars) {
  // By itself strtod skips leading spaces and takes a plus sign and hex, which from_chars does
  // not. The " 1", "+1" and "0x10" rows hold it to the stricter grammar: "0x10" stops after the
  // "0". In "7e+" the unfinished exponent is given back, so 1 character is taken.
  const Case cases[] = {
      {"0", 1, 0},           {"42", 2, 42},          {"-1.5", 4, -1.5},       {".25", 3, 0.25},
      {"3.", 2, 3},          {"1e3", 3, 1000},       {"2.5E-2x", 6, 0.025},   {"7e", 1, 7},
      {"7e+", 1, 7},         {"12px", 2, 12},        {"1,2", 1, 1},           {"", 0, 0},
      {"-", 0, 0},           {"+1", 0, 0},           {" 1", 0, 0},            {".", 0, 0},
      {"0x10", 1, 0},        {"abc", 0, 0},          {"1e999", 0, 0},         {"-.5e1", 5, -5},
      {"infinity", 8, INFINITY}, {"-inf", 4, -INFINITY}, {"INFx", 3, INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    // No row expects -99, so a failed read that wrote any other value would show.
    double mine = -99, theirs = -99;
    size_t taken = bq::ReadDoubleByStrtod(c.text, mine);
    EXPECT_EQ(taken, c.taken);
    if (c.taken) {
      EXPECT_EQ(mine, c.value);
    } else {
      EXPECT_EQ(mine, -99) << "a failed read leaves the value alone";
    }
    size_t standard = bq::ReadDouble(c.text, theirs);
    EXPECT_EQ(standard, taken);
    if (taken) {
      EXPECT_EQ(theirs, mine);
    }
  }
  // NaN stands outside the table because it equals nothing, not even itself, and EXPECT_EQ would
  // fail on it.
  double nan = 0;
  EXPECT_EQ(bq::ReadDoubleByStrtod("nan", nan), 3u);
  EXPECT_TRUE(std::isnan(nan));
}

TEST(NumberText, ParseDoubleWantsTheWholeText) {
  double v = 1;
  EXPECT_TRUE(bq::ParseDouble("0.5", v));
  EXPECT_EQ(v, 0.5);
  EXPECT_FALSE(bq::ParseDouble("0.5s", v));
  EXPECT_FALSE(bq::ParseDouble("", v));
  // Still 0.5 from the first call: neither refused text touched v.
  EXPECT_EQ(v, 0.5);
}

}  // namespace
