// One GS1-128 symbol's limits: data characters counted as GS1 counts them,
// where a long message could be cut, and the width with quiet zones.

#include "gs1/symbol_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "gs1/data_string.h"

namespace {

const std::string F(1, gs1::kFnc1);
const std::string kShift(1, static_cast<char>(203));

std::string described(const std::optional<gs1::Finding>& finding) { return finding ? gs1::describe(*finding) : ""; }

TEST(SymbolLimits, DataCharactersAndWhereToCut) {
  struct Row {
    std::string data;
    std::size_t count;
    std::string fault;
  };
  const std::string ninety(90, 'A');
  const Row rows[] = {
      // The AIs count, and so do separators; the leading FNC1 does not.
      {F + "0109501101530003" + "10ABC", 21, ""},
      {F + "10" + std::string(20, 'A') + F + "21" + std::string(24, 'B'), 49,
       "49 data characters; one GS1-128 symbol holds at most 48: two symbols fit, cut before (21) (22 and 26)"},
      {F + "10" + std::string(20, 'A') + F + "21" + std::string(23, 'B'), 48, ""},
      // A SHIFT is no data character.
      {F + "10" + std::string(20, 'A') + kShift + "a" + F + "21" + std::string(22, 'B'), 48, ""},
      {F + "0109501101530003" + "10ABCDEFGHIJ1234567890" + F + "21ABCDEFGHIJ123456789", 60,
       "60 data characters; one GS1-128 symbol holds at most 48: two symbols fit, cut before (10) or (21)"},
      {F + "91" + ninety, 92, "92 data characters; one GS1-128 symbol holds at most 48"},
      {F + "0109501101530003" + "91" + ninety, 108,
       "108 data characters; one GS1-128 symbol holds at most 48: (91) alone has 92, more than a symbol holds"},
      {F + "0109501101530003" + "10" + std::string(20, 'A') + F + "21" + std::string(20, 'B') + F + "240" +
           std::string(30, 'C'),
       16 + 22 + 1 + 22 + 1 + 33,
       "95 data characters; one GS1-128 symbol holds at most 48: 3 symbols fit, cut before (21), (240)"},
      // A long list names its first cuts and counts the rest.
      {F + [] {
         std::string list;
         for (int k = 0; k < 12; ++k) list += "10" + std::string(40, 'A') + F;
         return list + "21B";
       }(),
       12 * 43 + 3,
       "519 data characters; one GS1-128 symbol holds at most 48: 12 symbols fit, cut before (10), (10), (10), "
       "(10), (10), (10), (10), (10) and 3 more"},
      {"", 0, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(gs1::symbolDataCharacters(row.data), row.count) << row.fault;
    EXPECT_EQ(described(gs1::dataLengthFault(row.data)), row.fault);
  }
}

TEST(SymbolLimits, WidthWithQuietZones) {
  EXPECT_EQ(described(gs1::symbolWidthFault(165.0)), "");
  EXPECT_EQ(described(gs1::symbolWidthFault(165.24)),
            "the symbol is 165.2 mm wide with its quiet zones; a GS1-128 symbol may be at most 165 mm");
  EXPECT_EQ(described(gs1::symbolWidthFault(4620.33)),
            "the symbol is 4620.3 mm wide with its quiet zones; a GS1-128 symbol may be at most 165 mm");
}

}  // namespace
