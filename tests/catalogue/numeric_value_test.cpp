/*
 * Checks how the start of a text is turned into a signed 64-bit integer, including where reading
 * stops, how fractions round and what happens beyond the range. Tables of text and expected value
 * run through one shared test body, with a table for each rule. Inputs that do not suit such a
 * table, texts with a NUL inside and runs of a million zeros, have plain tests at the end.
 */
#include "catalogue/numeric_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/text_name.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct Case {
  // A C string ends at its first NUL, so texts with a NUL inside cannot be cases here.
  const char* text;
  std::int64_t value;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << "\" -> " << c.value; }
};

class NumericValue : public ::testing::TestWithParam<Case> {};

TEST_P(NumericValue, ReadsTheNumberTheTextBeginsWith) {
  EXPECT_EQ(catalogue::numericValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Plain, NumericValue, ::testing::Values(
    Case{"18", 18}, Case{"007", 7}, Case{"0", 0}, Case{"-0", 0}, Case{"+5", 5}, Case{"-5", -5},
    Case{"32767", 32767}, Case{"-32768", -32768}),
    testsupport::TextNamed());

// Without a digit in the mantissa the result is 0, the same as for the text "0", so the value
// alone does not tell the two apart. A second sign, as in "--5", stops the reading before any
// digit.
INSTANTIATE_TEST_SUITE_P(NoNumber, NumericValue, ::testing::Values(
    Case{"", 0}, Case{"abc", 0}, Case{"-", 0}, Case{"+", 0}, Case{".", 0}, Case{"+.", 0},
    Case{"-.", 0}, Case{"E5", 0}, Case{".E5", 0}, Case{"--5", 0}, Case{"+-5", 0},
    Case{"   ", 0}, Case{"x18", 0}),
    testsupport::TextNamed());

// Spaces count nowhere: around, between digits, around sign and exponent.
INSTANTIATE_TEST_SUITE_P(Spaces, NumericValue, ::testing::Values(
    Case{" 18", 18}, Case{"18 ", 18}, Case{"1 2 3", 123}, Case{"- 5", -5}, Case{" + 7 ", 7},
    Case{"1 . 5", 2}, Case{"1 E 2", 100}, Case{"1E - 2 5", 0}, Case{"2 D 1", 20}),
    testsupport::TextNamed());

// Reading stops at the first character that cannot continue the number.
INSTANTIATE_TEST_SUITE_P(Stops, NumericValue, ::testing::Values(
    Case{"18/abc", 18}, Case{"18abc", 18}, Case{"1.2.3", 1}, Case{"5-", 5}, Case{"12\t3", 12},
    Case{"1e", 1}, Case{"1E+", 1}, Case{"1E-", 1}, Case{"1E--2", 1}, Case{"3Ex", 3},
    Case{"1E2E3", 100}, Case{"1E2.5", 100}, Case{"12,5", 12}),
    testsupport::TextNamed());

// Negative values round by magnitude, as positive ones do: "-2.51" gives -3.
INSTANTIATE_TEST_SUITE_P(Decimals, NumericValue, ::testing::Values(
    Case{".5", 0}, Case{"5.", 5}, Case{"0.4", 0}, Case{"0.6", 1}, Case{"1.49999", 1},
    Case{"2.51", 3}, Case{"-2.51", -3}, Case{"0.001", 0}, Case{"000.9", 1}),
    testsupport::TextNamed());

// Half goes to the even neighbour, decided on the exact digits.
INSTANTIATE_TEST_SUITE_P(HalfToEven, NumericValue, ::testing::Values(
    Case{"12.5", 12}, Case{"13.5", 14}, Case{"0.5", 0}, Case{"1.5", 2}, Case{"2.5", 2},
    Case{"-12.5", -12}, Case{"-13.5", -14}, Case{"-0.5", 0}, Case{"12.50000", 12},
    Case{"0.5000000000000000001", 1}, Case{"12.5000000000000000000000000000000001", 13},
    Case{"0.4999999999999999999999", 0}, Case{"125E-1", 12}, Case{"135e-1", 14},
    Case{"9007199254740993.5", 9007199254740994}, Case{"9007199254740992.5", 9007199254740992}),
    testsupport::TextNamed());

// The exponent moves the decimal point before rounding: "0.0125E3" is 12.5, a tie that goes to 12,
// and "15E-1" is 1.5, which goes to 2. A zero mantissa stays 0 under a huge exponent instead of
// saturating.
INSTANTIATE_TEST_SUITE_P(Exponents, NumericValue, ::testing::Values(
    Case{"1E2", 100}, Case{"1e2", 100}, Case{"1D2", 100}, Case{"1d2", 100}, Case{"1E+2", 100},
    Case{"1E-2", 0}, Case{"5E-1", 0}, Case{"15E-1", 2}, Case{"1.5E1", 15}, Case{"-2.5D1", -25},
    Case{"0.0125E3", 12}, Case{"1E0", 1}, Case{"1E0000000000000000000000003", 1000},
    Case{"0E400", 0}, Case{"1E-400", 0}, Case{"1.8E1", 18}),
    testsupport::TextNamed());

// Beyond 64 bits the value saturates; callers narrow with their own range.
INSTANTIATE_TEST_SUITE_P(Huge, NumericValue, ::testing::Values(
    Case{"99999999999", 99999999999}, Case{"-99999", -99999}, Case{"1E400", kMax},
    Case{"-1E400", kMin}, Case{"1E18", 1000000000000000000}, Case{"1E19", kMax},
    Case{"9223372036854775807", kMax}, Case{"9223372036854775806.5", 9223372036854775806},
    Case{"9223372036854775807.5", kMax}, Case{"9223372036854775808", kMax},
    Case{"-9223372036854775808", kMin}, Case{"-9223372036854775807", kMin + 1},
    Case{"-9223372036854775808.5", kMin}, Case{"-9223372036854775809", kMin},
    Case{"9999999999999999999.5", kMax}, Case{"1E99999999999999999999999", kMax},
    Case{"1E-99999999999999999999999", 0}),
    testsupport::TextNamed());

TEST(NumericValueText, NulStopsLikeAnyOtherCharacter) {
  // The literal is split because "\05" would be read as a single octal escape. The explicit length
  // 3 carries the view past the NUL.
  EXPECT_EQ(catalogue::numericValue(std::string_view("4\0" "5", 3)), 4);
  EXPECT_EQ(catalogue::numericValue(std::string_view("\0" "5", 2)), 0);
}

TEST(NumericValueText, LongDigitRunsStayExact) {
  // A megabyte of zeros before the digits, after the point, or as a mantissa.
  const std::string zeros(1 << 20, '0');
  EXPECT_EQ(catalogue::numericValue(zeros + "42"), 42);
  EXPECT_EQ(catalogue::numericValue("0." + zeros + "9"), 0);
  EXPECT_EQ(catalogue::numericValue("7." + zeros + "1"), 7);
  // A lone 1 after a million zeros lifts the value just above the tie, so it rounds to 3; without
  // it the next line is an exact tie and goes to the even 2.
  EXPECT_EQ(catalogue::numericValue("2.5" + zeros + "1"), 3);
  EXPECT_EQ(catalogue::numericValue("2.5" + zeros), 2);
  EXPECT_EQ(catalogue::numericValue("1" + zeros), kMax);
  // The exponent cancels the 1048576 zeros exactly. In the next line the 3 is decimal place
  // 1048577, which its exponent brings back to the units.
  EXPECT_EQ(catalogue::numericValue("1" + zeros + "E-1048576"), 1);
  EXPECT_EQ(catalogue::numericValue("0." + zeros + "3E1048577"), 3);
}

}  // namespace
