/*
 * Checks how a catalogue entry becomes the texts and flags of a dialog row. Entries are built by
 * hand or read from a tab-separated line, then passed by pointer to rowFill, where a null pointer
 * stands for the row that is not listed.
 */
#include "field_editor/row_fill.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"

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

// The dialog shows the length a catalogue line gives, through the reader
// the window uses, down to the limits of its 16-bit field.
TEST(RowFill, ShowsTheLengthOfTheCatalogueLine) {
  const char* const lengths[] = {"0", "7", "13", "32767", "-5", "-32768"};
  for (const char* length : lengths) {
    catalogue::Catalogue read;
    catalogue::readCatalogue("99\tINTERNAL\t" + std::string(length) + "\t1\t0\t1\r\n", read);
    // Has to be an ASSERT: front() on an empty list is undefined, so the test must stop here if
    // the line was not read.
    ASSERT_EQ(read.entries().size(), 1u) << length;
    // The number must come back as it was written, so "-5" keeps its sign.
    EXPECT_EQ(rowFill(&read.entries().front()).lengthText, length);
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
  // An empty row still counts as fixed; the other two flags are off.
  EXPECT_TRUE(fill.fixed);
  EXPECT_FALSE(fill.checkDigit);
  EXPECT_FALSE(fill.digitsOnly);
}

}  // namespace
