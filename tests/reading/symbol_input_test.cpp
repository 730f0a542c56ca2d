// Symbol strings as text, raw bytes and decimal codes.

#include "reading/symbol_input.h"

#include <gtest/gtest.h>

#include "tests/support/codes.h"

namespace {

using reading::SymbolForm;
using testsupport::codesOf;

// Runs a table of inputs through reading::symbolCodesOf in its three forms: UTF-8 text, Latin-1
// bytes and decimal words. Each row gives either the codes expected or the exact refusal message,
// and one parameterized test checks whichever applies.
struct Row {
  const char* name;
  SymbolForm form;
  std::string text;
  std::vector<int> codes;  // empty: refused with `error`
  std::string error;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// In UTF-8, C3 91 is 3 * 64 + 17 = 209, and C2 80 to C3 BF spans 128 to 255. C4 80 is 4 * 64 =
// 256, the first character too large. The row starting with a zero byte passes its length, as a
// string built from the bare literal would end there. Messages count bytes or words from 1, and an
// overlong word is quoted only in part.
const Row kRows[] = {
    {"Utf8OfLatin1", SymbolForm::Utf8, "\xC3\x91" "AB" "\xC3\x93", {209, 65, 66, 211}, ""},
    {"Utf8AsciiOnly", SymbolForm::Utf8, "AB", {65, 66}, ""},
    {"Utf8WholeLatin1Range", SymbolForm::Utf8, "\xC2\x80\xC3\xBF", {128, 255}, ""},
    {"Utf8RawByteNeedsLatin1", SymbolForm::Utf8, "A\xD1", {}, "byte 2 is not UTF-8; raw 8-bit symbol strings need --latin1"},
    {"Utf8LoneContinuation", SymbolForm::Utf8, "\x91", {}, "byte 1 is not UTF-8; raw 8-bit symbol strings need --latin1"},
    {"Utf8Overlong", SymbolForm::Utf8, "\xC0\x80", {}, "byte 1 is not UTF-8; raw 8-bit symbol strings need --latin1"},
    {"Utf8PastLatin1", SymbolForm::Utf8, "A\xC4\x80", {}, "byte 2: U+0100 is past U+00FF, so no symbol character"},
    {"Utf8ThreeBytes", SymbolForm::Utf8, "\xE2\x82\xAC", {}, "byte 1: a character past U+00FF, so no symbol character"},
    {"Latin1AsItIs", SymbolForm::Latin1, "\xD1" "AB" "\xD3", {209, 65, 66, 211}, ""},
    {"Latin1KeepsEveryByte", SymbolForm::Latin1, std::string("\0\xFF", 2), {0, 255}, ""},
    {"Codes", SymbolForm::Codes, "209 65 66 211", {209, 65, 66, 211}, ""},
    {"CodesWithTabsAndRuns", SymbolForm::Codes, "\t209  65\t66 211 ", {209, 65, 66, 211}, ""},
    {"CodesZeroAnd255", SymbolForm::Codes, "0 255", {0, 255}, ""},
    {"CodesTooLarge", SymbolForm::Codes, "209 256", {}, "word 2 (\"256\") is not a code from 0 to 255"},
    {"CodesNegative", SymbolForm::Codes, "-1", {}, "word 1 (\"-1\") is not a code from 0 to 255"},
    {"CodesNotANumber", SymbolForm::Codes, "209 6a", {}, "word 2 (\"6a\") is not a code from 0 to 255"},
    {"CodesLongWordCut", SymbolForm::Codes, std::string(30, '9'), {},
     "word 1 (\"99999999999999999999...\") is not a code from 0 to 255"},
};

class SymbolInput : public ::testing::TestWithParam<Row> {};

TEST_P(SymbolInput, GivesTheCodesOrSaysWhy) {
  const Row& row = GetParam();
  // Holds one byte per code, not decimal text, whatever the form of the input.
  std::string codes;
  std::string error;
  const bool ok = reading::symbolCodesOf(row.text, row.form, codes, error);
  // A refusal needs both no codes and a message, so a row with neither would expect success with
  // an empty result.
  if (row.codes.empty() && !row.error.empty()) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, row.error);
  } else {
    ASSERT_TRUE(ok) << error;
    // codesOf reads the bytes as unsigned, so code 209 compares as 209 even where char is signed.
    EXPECT_EQ(codesOf(codes), row.codes);
  }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SymbolInput, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
