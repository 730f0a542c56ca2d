// Bars walked from the pattern table.

#include "encoder/bar_walk.h"

#include <gtest/gtest.h>

#include "tests/support/codes.h"

namespace {

TEST(Bars, FollowThePatternTable) {
  const std::string symbol = testsupport::textOf({209, 65, 66, 211});  // "A"
  long long modules = 0;
  const auto bars = encoder::barsOf(symbol, modules);
  EXPECT_EQ(modules, 11 + 11 + 11 + 13);
  // Start B is 211214: bars of 2, 1 and 1 modules at 0, 3 and 6.
  ASSERT_GE(bars.size(), 3u);
  EXPECT_EQ(bars[0].x, 0);
  EXPECT_EQ(bars[0].width, 2);
  EXPECT_EQ(bars[1].x, 3);
  EXPECT_EQ(bars[1].width, 1);
  EXPECT_EQ(bars[2].x, 6);
  EXPECT_EQ(bars[2].width, 1);
  // Three bars per character, four in the stop; the last bar ends the symbol.
  EXPECT_EQ(bars.size(), 3u * 3 + 4);
  EXPECT_EQ(bars.back().x + bars.back().width, modules);
}

}  // namespace
