#include "field_editor/row_fill.h"

#include <gtest/gtest.h>

using catalogue::APpId;
using field_editor::rowFill;

namespace {

TEST(RowFill, CopiesACatalogueEntry) {
  const APpId gtin{"01", "GTIN", 13, true, true, false};
  const auto fill = rowFill(&gtin);
  EXPECT_EQ(fill.aiText, "01");
  EXPECT_EQ(fill.lengthText, "13");
  EXPECT_TRUE(fill.fixed);
  EXPECT_TRUE(fill.checkDigit);
  EXPECT_TRUE(fill.digitsOnly);  // not alphanumeric

  const APpId batch{"10", "BATCH/LOT", 20, false, false, true};
  const auto fill2 = rowFill(&batch);
  EXPECT_EQ(fill2.lengthText, "20");
  EXPECT_FALSE(fill2.fixed);
  EXPECT_FALSE(fill2.checkDigit);
  EXPECT_FALSE(fill2.digitsOnly);
}

TEST(RowFill, WritesTheLengthInDecimal) {
  struct Case { std::int16_t longueur; const char* text; };
  const Case cases[] = {{0, "0"}, {7, "7"}, {13, "13"}, {32767, "32767"}, {-5, "-5"}, {-32768, "-32768"}};
  for (const auto& c : cases) {
    const APpId entry{"99", "", c.longueur, true, false, true};
    EXPECT_EQ(rowFill(&entry).lengthText, c.text);
  }
}

TEST(RowFill, KeepsTheIdVerbatim) {
  const APpId entry{" 7003 x", "d", 10, true, false, true};
  EXPECT_EQ(rowFill(&entry).aiText, " 7003 x");
}

TEST(RowFill, TheNotListedRowClearsEverything) {
  const auto fill = rowFill(nullptr);
  EXPECT_EQ(fill.aiText, "");
  EXPECT_EQ(fill.lengthText, "");
  EXPECT_TRUE(fill.fixed);
  EXPECT_FALSE(fill.checkDigit);
  EXPECT_FALSE(fill.digitsOnly);
}

}  // namespace
