// Each linter by a table in GS1's manner: the value, and where it fails
// (0: it passes). The reasons are checked by the message tests.

#include "gs1/linters.h"

#include <gtest/gtest.h>

#include <string>

#include "gs1/charset.h"

namespace {

// Runs linters over tables of values and compares the position of the reported fault with the one
// in the row. LINTER_TABLE makes one parameterised suite per linter, and each row passes through
// expectVerdict, which calls the linter and checks its result. The character set tests wrap the
// same row type, reuse its naming and printing, and call checkCharset instead. Rows share no
// state, so suites may run in any order.
struct Row {
  std::string value;
  std::size_t failsAt;  // 1-based position of the fault; 0 = passes
};

// The quotes keep an empty value or one with spaces readable in a failure message.
void PrintTo(const Row& row, std::ostream* os) { *os << '"' << row.value << "\" " << row.failsAt; }

// "Pass_260200", "FailAt3_261301"; other characters as '_', a number when repeated.
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name = info.param.failsAt == 0 ? "Pass_" : "FailAt" + std::to_string(info.param.failsAt) + "_";
  // Test names may hold only letters, digits and underscores, and 40 characters keep them short.
  // The cast matters because std::isalnum is undefined for a negative char, which bytes such as
  // \xCF can be.
  for (char c : info.param.value.substr(0, 40)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  if (info.param.value.empty()) name += "empty";
  // The index keeps names unique when different values turn into the same text: "-" and "_" in the
  // Importeridx table both become "Pass__" before it is added.
  return name + "_" + std::to_string(info.index);
}

void expectVerdict(gs1::LintFn lint, const Row& row) {
  const gs1::LintResult result = lint(row.value);
  if (row.failsAt == 0) {
    EXPECT_FALSE(result) << result->reason;
  } else {
    // ASSERT leaves this function when the linter found nothing, so the lines below never
    // dereference an empty result.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->position, row.failsAt) << result->reason;
    EXPECT_FALSE(result->reason.empty());
  }
}

// The rows are variadic because the preprocessor splits Row{"0", 0} at its comma; __VA_ARGS__ puts
// the pieces back together.
#define LINTER_TABLE(Name, fn, ...)                                                       \
  class Name : public ::testing::TestWithParam<Row> {};                                   \
  TEST_P(Name, Verdict) { expectVerdict(&gs1::lint::fn, GetParam()); }                    \
  INSTANTIATE_TEST_SUITE_P(Rows, Name, ::testing::Values(__VA_ARGS__), rowName)

// A wrong check digit is reported at its own place, the last, while a non-digit is reported where
// it stands. The length is free: 14 and 18 digits both pass, and so does a lone "0", the check
// digit of nothing.
LINTER_TABLE(Csum, csum, Row{"09501101530003", 0}, Row{"09501101530004", 14}, Row{"0", 0}, Row{"1", 1},
             Row{"", 1}, Row{"0950110153000A", 14}, Row{"095A1101530003", 4}, Row{"009501101530000038", 0});

// Two check characters end the value, and a mismatch is reported at the first of them: 13
// characters give position 12. "22" passes as the pair that belongs to an empty body.
LINTER_TABLE(Csumalpha, csumalpha, Row{"95011015ABCQ9", 0}, Row{"95011015ABCQ8", 12}, Row{"95011015ABC9Q", 12},
             Row{"1", 1}, Row{"", 1}, Row{"22", 0}, Row{"23", 1}, Row{"10000000000ALE", 0}, Row{"1234 9Z", 5});

// The first four characters must be digits. A shorter value fails at 1, whichever characters it
// has.
LINTER_TABLE(Gcppos1, gcppos1, Row{"9501ABC", 0}, Row{"9501", 0}, Row{"95A1XYZ", 3}, Row{"950", 1}, Row{"", 1},
             Row{"A501", 1});

// The same test from the second character on: "X9501" passes because its first character is not
// looked at, and positions still count from the start of the whole value.
LINTER_TABLE(Gcppos2, gcppos2, Row{"09501101530003", 0}, Row{"1", 1}, Row{"X9501", 0}, Row{"0950A", 5});

LINTER_TABLE(Hasnondigit, hasnondigit, Row{"10000000000ALE", 0}, Row{"1000000000047", 1}, Row{"A", 0}, Row{"", 1});

// Day 00 is allowed. A bad month is reported at 3 and a bad day at 5, where each pair starts, and
// a wrong length at 1. Year 00 counts as a leap year, so "000229" passes.
LINTER_TABLE(Yymmd0, yymmd0, Row{"260200", 0}, Row{"240229", 0}, Row{"000229", 0}, Row{"250229", 5},
             Row{"261301", 3}, Row{"260001", 3}, Row{"260131", 0}, Row{"260132", 5}, Row{"260431", 5},
             Row{"26013", 1}, Row{"2601311", 1}, Row{"26O131", 3});

// Same as the table above except that day 00 is refused.
LINTER_TABLE(Yymmdd, yymmdd, Row{"260215", 0}, Row{"260200", 5}, Row{"261231", 0}, Row{"261301", 3},
             Row{"991130", 0}, Row{"991131", 5});

// With four year digits the month starts at 5 and the day at 7. 1900 is no leap year and 2000 is
// one, so only the second has a 29 February.
LINTER_TABLE(Yyyymmdd, yyyymmdd, Row{"20240229", 0}, Row{"19000229", 7}, Row{"20000229", 0}, Row{"20260100", 7},
             Row{"20261301", 5}, Row{"2026010", 1}, Row{"2026O101", 5});

LINTER_TABLE(Yyyymmd0, yyyymmd0, Row{"20260100", 0}, Row{"20260229", 7}, Row{"20261300", 5});

LINTER_TABLE(Hhmi, hhmi, Row{"2359", 0}, Row{"0000", 0}, Row{"2400", 1}, Row{"1260", 3}, Row{"123", 1},
             Row{"12345", 1}, Row{"12A0", 3});

LINTER_TABLE(Hh, hh, Row{"00", 0}, Row{"23", 0}, Row{"24", 1}, Row{"2", 1}, Row{"234", 1});
LINTER_TABLE(Mi, mi, Row{"00", 0}, Row{"59", 0}, Row{"60", 1}, Row{"5", 1});
LINTER_TABLE(Ss, ss, Row{"00", 0}, Row{"59", 0}, Row{"60", 1}, Row{"", 1});

LINTER_TABLE(Iso3166, iso3166, Row{"250", 0}, Row{"276", 0}, Row{"004", 0}, Row{"999", 1}, Row{"000", 1},
             Row{"25", 1}, Row{"2500", 1});
LINTER_TABLE(Iso3166999, iso3166999, Row{"999", 0}, Row{"724", 0}, Row{"998", 1}, Row{"000", 1});
LINTER_TABLE(Iso3166alpha2, iso3166alpha2, Row{"FR", 0}, Row{"DE", 0}, Row{"fr", 1}, Row{"UK", 1}, Row{"EU", 1},
             Row{"F", 1});
LINTER_TABLE(Iso4217, iso4217, Row{"978", 0}, Row{"924", 0}, Row{"396", 0}, Row{"840", 0}, Row{"191", 1},
             Row{"694", 1}, Row{"931", 1}, Row{"932", 1}, Row{"000", 1});

// An unknown country or a value that is too short fails at 1, and wrong check digits fail at 3,
// where they stand. Position 35 is the first character past the 34 that an IBAN may have.
LINTER_TABLE(Iban, iban, Row{"DE89370400440532013000", 0}, Row{"GB82WEST12345698765432", 0},
             Row{"DE89370400440532013001", 3}, Row{"XX89370400440532013000", 1}, Row{"DE8937", 1},
             Row{"DE8", 1}, Row{"DE89370400", 1}, Row{"DE893704004405320130000000000000000", 35},
             Row{"DE89370400440532o13000", 17}, Row{"de89370400440532013000", 1}, Row{"DE89 370400440532013000", 5});

LINTER_TABLE(Packagetype, packagetype, Row{"BX", 0}, Row{"PX", 0}, Row{"1A", 0}, Row{"bx", 1}, Row{"QQQ", 1},
             Row{"", 1});
// The rows sit on the edges of the accepted ranges, 01 to 10 and 80 to 99.
LINTER_TABLE(Mediatype, mediatype, Row{"01", 0}, Row{"10", 0}, Row{"80", 0}, Row{"99", 0}, Row{"00", 1},
             Row{"11", 1}, Row{"50", 1}, Row{"79", 1}, Row{"8", 1});

// The position is that of the "%" opening the broken sequence, not of the bad digit: "A%2" fails
// at 2. Hex digits may be in either case.
LINTER_TABLE(Pcenc, pcenc, Row{"ABC%20DEF", 0}, Row{"%41%42", 0}, Row{"%4a%4B", 0}, Row{"100%", 4},
             Row{"%4G", 1}, Row{"A%2", 2}, Row{"%%41", 1}, Row{"", 0});
LINTER_TABLE(Hyphen, hyphen, Row{"-", 0}, Row{"+", 1}, Row{"", 0});
LINTER_TABLE(Yesno, yesno, Row{"0", 0}, Row{"1", 0}, Row{"2", 1});
LINTER_TABLE(Iso5218, iso5218, Row{"0", 0}, Row{"1", 0}, Row{"2", 0}, Row{"9", 0}, Row{"3", 1});
LINTER_TABLE(Winding, winding, Row{"0", 0}, Row{"1", 0}, Row{"9", 0}, Row{"2", 1});
LINTER_TABLE(Nonzero, nonzero, Row{"0001", 0}, Row{"1000", 0}, Row{"0000", 1}, Row{"000", 1});
LINTER_TABLE(Zero, zero, Row{"0", 0}, Row{"1", 1});
LINTER_TABLE(Nozeroprefix, nozeroprefix, Row{"12345", 0}, Row{"0", 1}, Row{"012345", 1}, Row{"10", 0});

// The value is cut into two equal halves, piece and total, so "12" is piece 1 of 2. A piece that
// is zero or above the total fails at 1, a zero total where the second half starts, and an odd
// length at 1.
LINTER_TABLE(Pieceoftotal, pieceoftotal, Row{"0203", 0}, Row{"0202", 0}, Row{"0302", 1}, Row{"0002", 1},
             Row{"0100", 3}, Row{"123", 1}, Row{"", 1}, Row{"12", 0});
LINTER_TABLE(Posinseqslash, posinseqslash, Row{"2/3", 0}, Row{"3/3", 0}, Row{"3/2", 1}, Row{"0/3", 1},
             Row{"1/0", 3}, Row{"123", 1}, Row{"/23", 1}, Row{"12/", 1}, Row{"1/2/", 1}, Row{"A/3", 1});
LINTER_TABLE(Importeridx, importeridx, Row{"1", 0}, Row{"-", 0}, Row{"_", 0}, Row{"z", 0}, Row{".", 1},
             Row{"", 1}, Row{"AB", 1});
// The upper bound is inclusive. An excessive value is reported at 1, but a non-digit at its own
// position.
LINTER_TABLE(Latitude, latitude, Row{"1800000000", 0}, Row{"0000000000", 0}, Row{"1800000001", 1},
             Row{"180000000", 1}, Row{"18000000A0", 9});
LINTER_TABLE(Longitude, longitude, Row{"3600000000", 0}, Row{"3600000001", 1}, Row{"36000000000", 1});

// Format code, funder VLI + 6 digits, offer code 6, serial VLI + 6 digits.
LINTER_TABLE(Couponposoffer, couponposoffer, Row{"1" "1" "9501101" "000123" "0" "000001", 0},
             Row{"0" "0" "950110" "000123" "9" "000000000000000", 0},
             Row{"2" "1" "9501101" "000123" "0" "000001", 1}, Row{"1" "1" "9501101" "000123" "0" "00000", 17},
             Row{"1" "1" "9501101" "000123" "0" "000001" "2", 23}, Row{"", 1}, Row{"1", 2}, Row{"17", 2},
             Row{"1" "1" "95011", 3}, Row{"1" "1" "9501101" "000", 10}, Row{"1" "1" "9501101" "000123", 16},
             Row{"1" "1" "9501101" "000123" "A" "000001", 16});

// The mandatory part: company prefix VLI + 6 digits, offer code 6, save
// value VLI + digits, 1st purchase requirement VLI + digits, its code, its
// family code 3. Then optional fields, each opened by its number.
#define BASE "1" "9501101" "000123" "3" "150" "1" "1" "0" "123"
// BASE has 1+7+6+1+3+1+1+1+3 = 24 characters, so an optional field's number stands at 25 and its
// content starts at 26. It is a macro so that the compiler joins it with the literals after it. In
// the row with expiration 261201 and start 261231, the first field fills 25 to 31, "4" is at 32,
// and the start date is reported at 33.
LINTER_TABLE(Couponcode, couponcode, Row{BASE, 0}, Row{"0" "950110" "000123" "1" "5" "5" "12345" "9" "000", 0},
             Row{"7" "9501101", 1}, Row{"1" "9501101" "000123" "0" "150", 15},
             Row{"1" "9501101" "000123" "3" "150" "1" "1" "5" "123", 21}, Row{"1" "9501101" "000123" "3" "15", 16},
             Row{BASE "A", 25}, Row{BASE "7", 25}, Row{BASE "8", 25},
             // 1: 2nd purchase, its rules code, and its company prefix (9: none)
             Row{BASE "1" "0" "1" "2" "0" "123" "9", 0}, Row{BASE "1" "3" "2" "12" "4" "456" "0" "123456", 0},
             Row{BASE "1" "4", 26}, Row{BASE "1" "1", 27}, Row{BASE "1" "0" "1" "2" "5", 29},
             Row{BASE "1" "0" "1" "2" "0" "12", 30}, Row{BASE "1" "0" "1" "2" "0" "123", 33},
             Row{BASE "1" "0" "1" "2" "0" "123" "7", 33}, Row{BASE "1" "0" "1" "2" "0" "123" "1" "12345", 34},
             // 2: 3rd purchase
             Row{BASE "2" "1" "2" "0" "123" "0" "123456", 0}, Row{BASE "2" "1" "2" "0" "123" "9", 0},
             Row{BASE "2" "6", 26},
             // 3, 4: expiration and start dates
             Row{BASE "3" "261231", 0}, Row{BASE "3" "26", 26}, Row{BASE "3" "261331", 28}, Row{BASE "3" "261200", 30},
             Row{BASE "4" "261231", 0}, Row{BASE "3" "261231" "4" "261201", 0},
             Row{BASE "3" "261201" "4" "261231", 33}, Row{BASE "4" "261231" "3" "261231", 32},
             // 5: serial number; 6: retailer
             Row{BASE "5" "0" "123456", 0}, Row{BASE "5" "9" "123456789012345", 0}, Row{BASE "5" "1" "23456", 27},
             Row{BASE "6" "1" "1234567", 0}, Row{BASE "6" "0" "123456", 26}, Row{BASE "6" "8", 26},
             // 9: save value code, applies to, store flag, don't-multiply flag
             Row{BASE "9" "0" "0" "1" "0", 0}, Row{BASE "9" "6" "2" "9" "1", 0}, Row{BASE "9" "3", 26},
             Row{BASE "9" "0" "3", 27}, Row{BASE "9" "0" "0" "1" "2", 29}, Row{BASE "9" "0" "0" "1", 29},
             Row{BASE "9" "0" "0" "1" "0" "1", 30},
             // each field once, in order
             Row{BASE "3" "261231" "3" "261231", 32}, Row{BASE "5" "0" "123456" "3" "261231", 33});
#undef BASE

// Character sets, checked before any linter.
struct CharsetRow {
  gs1::Charset charset;
  Row row;
};
void PrintTo(const CharsetRow& r, std::ostream* os) { PrintTo(r.row, os); }

std::string charsetRowName(const ::testing::TestParamInfo<CharsetRow>& info) {
  // Indexed by the enumerator's value, so the order here must match that of gs1::Charset.
  static constexpr const char* kNames[] = {"N", "X", "Y", "Z"};
  return std::string(kNames[static_cast<int>(info.param.charset)]) + "_" + rowName({info.param.row, info.index});
}

class Charsets : public ::testing::TestWithParam<CharsetRow> {};
TEST_P(Charsets, Verdict) {
  const CharsetRow& r = GetParam();
  const gs1::LintResult result = gs1::checkCharset(r.charset, r.row.value);
  // Positions start at 1, so 0 can stand for "no fault" and one comparison covers both outcomes.
  EXPECT_EQ(result ? result->position : 0, r.row.failsAt);
}
// Padding in set Z has to bring the length to a multiple of three: "AB=" has 3 characters and
// "ABCD==" has 6, while "ABC=" with 4 and "ABCD===" with 7 fail at their first "=".
INSTANTIATE_TEST_SUITE_P(
    Rows, Charsets,
    ::testing::Values(CharsetRow{gs1::Charset::N, {"0123456789", 0}}, CharsetRow{gs1::Charset::N, {"12a", 3}},
                      CharsetRow{gs1::Charset::X, {"AB-12/x", 0}}, CharsetRow{gs1::Charset::X, {"AB C", 3}},
                      CharsetRow{gs1::Charset::X, {"A#1", 2}}, CharsetRow{gs1::Charset::X, {"!\"%&'()*+,-./:;<=>?_", 0}},
                      CharsetRow{gs1::Charset::X, {"a\x7F", 2}}, CharsetRow{gs1::Charset::X, {"\xCF", 1}},
                      CharsetRow{gs1::Charset::Y, {"9501-AB/#", 0}}, CharsetRow{gs1::Charset::Y, {"9501ab", 5}},
                      CharsetRow{gs1::Charset::Z, {"AB=", 0}}, CharsetRow{gs1::Charset::Z, {"ABCD==", 0}},
                      CharsetRow{gs1::Charset::Z, {"ABC=", 4}}, CharsetRow{gs1::Charset::Z, {"A=B", 2}},
                      CharsetRow{gs1::Charset::Z, {"ABCD===", 5}}, CharsetRow{gs1::Charset::Z, {"Az09-_", 0}},
                      CharsetRow{gs1::Charset::Z, {"A+B", 2}}),
    charsetRowName);

}  // namespace
