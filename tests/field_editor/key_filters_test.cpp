/*
 * Fixes which character codes the two typing filters accept and what text insertion keeps. The
 * filters are probed one code at a time, by sweep or at chosen edges, and keptOfInserted is then
 * run on whole strings under the same digits-only switch.
 */
#include "field_editor/key_filters.h"

#include <gtest/gtest.h>

using field_editor::digitFilter;
using field_editor::keptOfInserted;
using field_editor::valueFilter;

namespace {

TEST(KeyFilters, DigitFilterTakesDigitsAndBackspace) {
  // The sweep covers codes 0 to 0x2FF, past the end of Latin-1; eleven of them must pass, the ten
  // digits and 8, the backspace.
  for (char32_t c = 0; c < 0x300; ++c) {
    const bool expected = (c >= U'0' && c <= U'9') || c == 8;
    EXPECT_EQ(digitFilter(c), expected) << static_cast<int>(c);
  }
}

TEST(KeyFilters, ValueFilterWhileDigitsOnly) {
  for (char32_t c = 0; c < 0x300; ++c) {
    const bool expected = (c >= U'0' && c <= U'9') || c == 8;
    EXPECT_EQ(valueFilter(c, true), expected) << static_cast<int>(c);
  }
}

// Every 8-bit code may be typed; nothing beyond Latin-1 has a code.
TEST(KeyFilters, ValueFilterOtherwiseTakesEveryLatin1Character) {
  // 0xFF is the last code let in and 0x100 the first refused.
  const char32_t accepted[] = {U' ', U'-', U'.', U'A', U'z', U'/', 8, 1, 0x7F, 0xE9, 0xCF, 0xFF};
  for (char32_t c : accepted) EXPECT_TRUE(valueFilter(c, false)) << static_cast<int>(c);
  const char32_t rejected[] = {0x100, 0x20AC /* euro */, 0xD83D /* half a pair */, 0x1F600};
  for (char32_t c : rejected) EXPECT_FALSE(valueFilter(c, false)) << static_cast<int>(c);
}

TEST(KeyFilters, InsertedTextKeepsWhatTypingWouldLetIn) {
  // Insertion is stricter than typing on one point: code 8 passes valueFilter, yet it is dropped
  // from inserted text.
  struct Case { std::u32string inserted; bool digitsOnly; std::u32string kept; };
  const Case cases[] = {
      {U"12ab34", true, U"1234"},
      {U"12ab34", false, U"12ab34"},
      {U" 1-2.3 ", true, U"123"},
      {U"A\tB\nC\bD", false, U"ABCD"},         // control characters are keys
      {U"prix 5\u20AC", false, U"prix 5"},     // no code for the euro sign
      {U"caf\u00E9", false, U"caf\u00E9"},
      {U"", true, U""},
  };
  for (const auto& c : cases) EXPECT_EQ(keptOfInserted(c.inserted, c.digitsOnly), c.kept);
}

}  // namespace
