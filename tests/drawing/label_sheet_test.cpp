// Label sheets: where the cells of a stock fall on its page, how the gaps
// are filled when margins or pitch are not given, and the label that a
// cell cannot take.

#include "drawing/label_sheet.h"

#include <gtest/gtest.h>

namespace {

// Checks the cell geometry that layoutSheet derives from a request and the position that
// placeOnSheet then gives a label in it. Requests are in millimetres and layouts come back in
// pixels, so expected values are multiplied by this scale, about 11.811 pixels a millimetre. Both
// tests have to lay out at 300 dpi for the constant to match.
constexpr double kPerMm = 300 / 25.4;

TEST(LabelSheet, CellsOfNamedAndGivenStocks) {
  struct Row {
    std::string name;
    drawing::SheetRequest request;
    double leftMm, topMm, pitchXMm, pitchYMm, cellWMm, cellHMm;
  };
  drawing::SheetRequest a4x14;
  ASSERT_TRUE(drawing::namedSheet("a4-14", a4x14));
  drawing::SheetRequest letter30;
  ASSERT_TRUE(drawing::namedSheet("letter-30", letter30));
  const auto grid = [](int columns, int rows) {
    drawing::SheetRequest r;
    r.columns = columns;
    r.rows = rows;
    return r;
  };
  drawing::SheetRequest even = grid(3, 8);
  drawing::SheetRequest marginsOnly = grid(2, 2);
  marginsOnly.topMm = 10;
  marginsOnly.leftMm = 5;
  drawing::SheetRequest pitchOnly = grid(2, 2);
  pitchOnly.pitchXMm = 100;
  pitchOnly.pitchYMm = 140;
  drawing::SheetRequest both = grid(2, 7);
  both.topMm = 15.15;
  both.leftMm = 4.65;
  both.pitchXMm = 101.6;
  both.pitchYMm = 38.1;
  // The missing values follow from a 210 x 297 mm page. Margins alone are mirrored on the far
  // side: (210 - 2 x 5) / 2 = 100 and (297 - 2 x 10) / 2 = 138.5. Pitch alone leaves a remainder
  // that is halved: (210 - 200) / 2 = 5 and (297 - 280) / 2 = 8.5. With both, the last column ends
  // at the mirrored margin: 210 - 2 x 4.65 - 101.6 = 99.1.
  const Row rows[] = {
      {"a4-14", a4x14, 4.65, 15.15, 101.6, 38.1, 99.1, 38.1},
      {"letter-30", letter30, 4.7625, 12.7, 69.85, 25.4, 66.675, 25.4},
      {"the page shared evenly", even, 0, 0, 70, 37.125, 70, 37.125},
      {"margins alone", marginsOnly, 5, 10, 100, 138.5, 100, 138.5},
      {"pitch alone: centred", pitchOnly, 5, 8.5, 100, 140, 100, 140},
      {"margins and pitch: labels as wide as they leave", both, 4.65, 15.15, 101.6, 38.1, 99.1, 38.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    drawing::SheetLayout sheet;
    // The return value is the error text, so an empty string means that the layout was filled in.
    ASSERT_EQ(drawing::layoutSheet(row.request, 300, sheet), "");
    EXPECT_NEAR(sheet.left, row.leftMm * kPerMm, 1e-6);
    EXPECT_NEAR(sheet.top, row.topMm * kPerMm, 1e-6);
    EXPECT_NEAR(sheet.pitchX, row.pitchXMm * kPerMm, 1e-6);
    EXPECT_NEAR(sheet.pitchY, row.pitchYMm * kPerMm, 1e-6);
    EXPECT_NEAR(sheet.cellWidth, row.cellWMm * kPerMm, 1e-6);
    EXPECT_NEAR(sheet.cellHeight, row.cellHMm * kPerMm, 1e-6);
  }
}

TEST(LabelSheet, LabelsAreCentredOnWholePixelsOrRefusedSayingByHowMuch) {
  drawing::SheetRequest a4x24;
  ASSERT_TRUE(drawing::namedSheet("a4-24", a4x24));
  drawing::SheetLayout sheet;
  ASSERT_EQ(drawing::layoutSheet(a4x24, 300, sheet), "");
  long long left = -1;
  long long top = -1;
  // 70 x 37 mm cells are 826.77 x 437.01 pixels; the 5th label is the
  // second row's middle one.
  ASSERT_EQ(drawing::placeOnSheet(sheet, 4, 600, 200, left, top), "");
  EXPECT_EQ(left, 940);  // 826.77 + (826.77 - 600) / 2, rounded
  EXPECT_EQ(top, 561);   // 0.5 mm + 437.01 + (437.01 - 200) / 2
  // At 300 dpi, 945 pixels are 80.01 mm. The height fits, so only the width is named.
  EXPECT_EQ(drawing::placeOnSheet(sheet, 0, 945, 200, left, top),
            "the label, 80.01 x 16.933 mm, is 10.01 mm too wide for the sheet's 70 x 37 mm labels; make it smaller "
            "(--module, --height, --quiet) or choose a larger stock");
  EXPECT_EQ(drawing::placeOnSheet(sheet, 0, 900, 450, left, top),
            "the label, 76.2 x 38.1 mm, is 6.2 mm too wide and 1.1 mm too tall for the sheet's 70 x 37 mm labels; make "
            "it smaller (--module, --height, --quiet) or choose a larger stock");
}

}  // namespace
