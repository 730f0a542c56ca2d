// Scanner data, with or without a symbology identifier and with GS in the
// forms people type it, turned into the data string.

#include "reading/scan_input.h"

#include <gtest/gtest.h>

#include "tests/support/codes.h"

namespace {

using testsupport::kFnc1Text;

// Runs a table of scans through reading::dataStringOfScan. Each row pairs the scanned text, and
// optionally a text named as the separator, with either the data string it must become or the
// message it must be refused with. One parameterized test takes the rows in turn, comparing data
// and warning on success and the error on refusal.
struct Row {
  const char* name;
  std::string scan;
  std::string data;  // empty: refused with `error`
  std::string error;
  // Passed on as the typed text that stands for a separator; rows that leave it out name none, so
  // "10A<GS>21B" there keeps its "<GS>" as data.
  std::string gsText = {};
  // Compared on success only; left empty, the row demands that no warning comes back.
  std::string warning = {};  // described
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Stays above kRows, whose initializers join it into their strings: objects at namespace scope in
// one file are initialized from top to bottom.
const std::string F = kFnc1Text;

// "\x1D" stands as a literal of its own because a hex escape would swallow the digits after it.
// Positions count from 1 and include the identifier: in "]C110AB" plus GS, three bytes and four
// bytes come first, so the separator is character 8.
const Row kRows[] = {
    {"Gs1_128Identifier", "]C10109501101530003\x1D" "10ABC", F + "0109501101530003" + F + "10ABC", ""},
    {"NoIdentifier", "0109501101530003", F + "0109501101530003", ""},
    {"DataBar", "]e01012", F + "1012", ""},
    {"DataMatrix", "]d21012", F + "1012", ""},
    {"Qr", "]Q31012", F + "1012", ""},
    {"DotCode", "]J11012", F + "1012", ""},
    {"TypedBackslashX", "]C110AB\\x1D17260131", F + "10AB" + F + "17260131", ""},
    {"TypedBackslashXLowerCase", "10AB\\x1d17260131", F + "10AB" + F + "17260131", ""},
    // "<", "G", "S" and ">" are GS1 characters: data unless named.
    {"AngleGsIsData", "10A<GS>21B", F + "10A<GS>21B", ""},
    {"NamedAngleGs", "10AB<GS>17260131", F + "10AB" + F + "17260131", "", "<GS>"},
    {"NamedAngleGsLowerCase", "10AB<gs>17260131", F + "10AB" + F + "17260131", "", "<GS>"},
    {"NamedBraceGs", "10AB{GS}17260131<GS>", F + "10AB" + F + "17260131<GS>", "", "{GS}"},
    {"ByteStaysASeparatorWhenATextIsNamed", "10AB\x1D" "17260131", F + "10AB" + F + "17260131", "", "[GS]"},
    {"TrailingGsLeftOutWithAWarning", "]C110AB\x1D", F + "10AB", "", "",
     "character 8: the scanner data ends with a separator; it is left out"},
    {"TrailingNamedGs", "10AB[GS]", F + "10AB", "", "[GS]",
     "character 5: the scanner data ends with a separator; it is left out"},
    {"GsRightAfterIdentifier", "]C1\x1D" "10AB", "", "byte 4: a separator before any element string"},
    {"TypedGsRightAfterIdentifier", "]C1\\x1D10AB", "", "byte 4: a separator before any element string"},
    {"GsFirst", "\x1D" "10AB", "", "byte 1: a separator before any element string"},
    {"GsAlone", "]C1\x1D", "", "byte 4: a separator before any element string"},
    {"Code128WithoutFnc1", "]C0ABC", "", "symbology identifier ]C0: Code 128 without FNC1, not GS1-128"},
    {"OtherIdentifier", "]E0123", "", "symbology identifier ]E0 is not GS1's (]C1, ]e0, ]d2, ]Q3 or ]J1)"},
    {"ShortIdentifier", "]C", "", "symbology identifier ]C is not GS1's (]C1, ]e0, ]d2, ]Q3 or ]J1)"},
    {"Empty", "", "", "no element strings in the scanner data"},
    {"IdentifierAlone", "]C1", "", "no element strings in the scanner data"},
    {"ControlCharacter", "10A\tB", "", "byte 4 (code 9) cannot stand in GS1 data"},
    {"Fnc1ByteIsNoSeparator", "10A" + F, "", "byte 4 (code 207) cannot stand in GS1 data"},
};

class ScanInput : public ::testing::TestWithParam<Row> {};

TEST_P(ScanInput, GivesTheDataStringOrSaysWhy) {
  const Row& row = GetParam();
  std::string data;
  std::string error;
  std::optional<gs1::Finding> warning;
  const bool ok = reading::dataStringOfScan(row.scan, row.gsText, data, warning, error);
  // Empty data marks a refusal, so a row cannot expect success with an empty data string.
  if (row.data.empty()) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, row.error);
  } else {
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(data, row.data);
    // No finding compares as an empty string. The suffix makes a finding whose warning flag is
    // unset differ from the row's text, so the flag is checked along with the wording.
    EXPECT_EQ(warning ? gs1::describe(*warning) + (warning->warning ? "" : " [not a warning]") : "", row.warning);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ScanInput, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
