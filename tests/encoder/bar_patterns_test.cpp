#include "encoder/bar_patterns.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(BarPatterns, PinsTheCharactersWithAFixedRole) {
  EXPECT_EQ(encoder::barPattern(104), "211214");   // Start B
  EXPECT_EQ(encoder::barPattern(105), "211232");   // Start C
  EXPECT_EQ(encoder::barPattern(102), "411131");   // FNC1
  EXPECT_EQ(encoder::barPattern(106), "2331112");  // Stop with its final bar
  EXPECT_EQ(encoder::barPattern(0), "212222");     // space in B, 00 in C
  EXPECT_EQ(encoder::moduleCount(106), 13);
  EXPECT_EQ(encoder::barPattern(107), "");
  EXPECT_EQ(encoder::barPattern(-1), "");
}

// Every character: 3 bars and 3 spaces over 11 modules, bar modules even
// (the symbology's parity), widths 1..4, and no two characters alike.
TEST(BarPatterns, EveryCharacterIsAWellFormedDistinctPattern) {
  std::set<std::string_view> seen;
  for (int v = 0; v < 106; ++v) {
    const auto p = encoder::barPattern(v);
    ASSERT_EQ(p.size(), 6u) << v;
    EXPECT_EQ(encoder::moduleCount(v), 11) << v;
    int bars = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
      EXPECT_TRUE(p[k] >= '1' && p[k] <= '4') << v;
      if (k % 2 == 0) bars += p[k] - '0';
    }
    EXPECT_EQ(bars % 2, 0) << "value " << v;
    EXPECT_TRUE(seen.insert(p).second) << "duplicate at " << v;
  }
}

}  // namespace
