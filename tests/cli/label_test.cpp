// Element strings in, data string, symbol codes and hri out, through the
// same functions the command uses, on a fixture catalogue.

#include "cli/label.h"

#include <gtest/gtest.h>

#include "cli/symbol_text.h"
#include "encoder/ean128.h"
#include "reading/element_string.h"
#include "tests/cli/fixture_catalogue.h"
#include "tests/support/codes.h"
#include "tests/support/symbol_decoder.h"

namespace {

// A std::string, not a literal, so that F + "10X" + F joins strings from left to right. Its byte
// is CF, 207 in the code lists below. It stands above kGood because objects at namespace scope in
// one source file are initialised from top to bottom, and the table's rows are built from it.
const std::string F = testsupport::kFnc1Text;

// One accepted input and what make must give for it. The symbol has no column: the test computes
// it from data, so a new row needs no symbol codes worked out by hand.
struct Good {
  std::string input;
  // F plays two parts here: it opens each data string, and it separates a value from the next AI
  // where the length is not predefined.
  std::string data;  // the encoder's input, FNC1 as F
  // Holds the value as encoded, so a computed check digit shows up here although the input had
  // none. Parentheses and backslashes of the value are escaped again.
  std::string hri;
};

// Check digits weigh the digits 3, 1, 3, 1... from the right and fill the sum up to a multiple of
// ten. 0950110153000 sums to 47, so 3 is appended; 12345678 under (98) sums to 76 and gets 4. With
// a maximum of 10, ten digits under (98) still get a digit appended, while the eleventh, when
// given, is taken as the check digit and verified.
const Good kGood[] = {
    // check digit appended, or verified when given
    {"(01)0950110153000", F + "0109501101530003", "(01)09501101530003"},
    {"(01)09501101530003", F + "0109501101530003", "(01)09501101530003"},
    {"(00)00950110153000003", F + "00009501101530000038", "(00)009501101530000038"},
    // predefined length: no FNC1 after 01 or 17; none after the last either
    {"(01)09501101530003(17)260131(10)ABC123", F + "0109501101530003" + "17260131" + "10ABC123",
     "(01)09501101530003(17)260131(10)ABC123"},
    // variable then anything: FNC1, also when the value fills its maximum
    {"(10)ABC123(17)260131", F + "10ABC123" + F + "17260131", "(10)ABC123(17)260131"},
    {"(10)ABCDEFGHIJKLMNOPQRST(21)1", F + "10ABCDEFGHIJKLMNOPQRST" + F + "211", "(10)ABCDEFGHIJKLMNOPQRST(21)1"},
    // fixed but not predefined (422): FNC1 too
    {"(422)250(10)X", F + "422250" + F + "10X", "(422)250(10)X"},
    {"(10)X(422)250", F + "10X" + F + "422250", "(10)X(422)250"},
    // variable with a check digit: up to its maximum appended, one more verified
    {"(98)12345678", F + "98123456784", "(98)123456784"},
    {"(98)1234567890", F + "9812345678905", "(98)12345678905"},
    {"(98)12345678905", F + "9812345678905", "(98)12345678905"},
    // no maximum (length 0), as the dialog's value box
    {"(91)" + std::string(60, 'Z'), F + "91" + std::string(60, 'Z'), "(91)" + std::string(60, 'Z')},
    // escapes: read back, and written again in the hri
    {"(10)A\\(B\\)C\\\\D", F + "10A(B)C\\D", "(10)A\\(B\\)C\\\\D"},
    {"(21)\\(\\)", F + "21()", "(21)\\(\\)"},
    {"(10) ~ !", F + "10 ~ !", "(10) ~ !"},
};

// One refused input. The message is compared whole, so a change of wording in the command has to
// be made here too.
struct Bad {
  std::string input;
  std::string message;  // the whole message
};

// Positions count from 1 but in two ways. Faults of the form, such as a stray parenthesis, count
// through the whole input: in (10)A)B the second ")" is character 6. Faults of a value count
// within that value and name its AI first: in (17)26O131 the letter is character 3. A character
// that cannot be printed is given by its code, so \xE9 appears as 233 and a tab as 9.
const Bad kBad[] = {
    {"", "the input is empty"},
    {"0109501101530003", "character 1: expected \"(\" and an AI, found '0'"},
    {"(01)09501101530004", "(01): wrong check digit 4; the right one is 3"},
    {"(01)095011015300", "(01): the value must have exactly 13 characters, or 14 with its check digit; it has 12"},
    {"(01)095011015300031",
     "(01): the value must have exactly 13 characters, or 14 with its check digit; it has 15"},
    {"(17)2601", "(17): the value must have exactly 6 characters, it has 4"},
    {"(17)2601311", "(17): the value must have exactly 6 characters, it has 7"},
    {"(10)ABCDEFGHIJKLMNOPQRSTU", "(10): the value may have at most 20 characters, it has 21"},
    {"(98)123456789012", "(98): the value may have at most 10 characters, or 11 with its check digit; it has 12"},
    {"(98)12345678901", "(98): wrong check digit 1; the right one is 5"},
    {"(17)26O131", "(17): the value must hold digits only; character 3 is 'O'"},
    {"(30)1 2", "(30): the value must hold digits only; character 2 is a space"},
    {"(99)1", "(99): AI 99 is not in the catalogue"},
    {"(01)09501101530003(7007)1", "(7007): AI 7007 is not in the catalogue"},
    // a long AI is named once, cut, with its size
    {"(1234567890123456)1", "(1234567890123456): AI 1234567890123456 is not in the catalogue"},
    {"(" + std::string(100000, '7') + ")1", "(77777777... (100000 digits)): this AI is not in the catalogue"},
    {"(10)", "(10): the value is empty"},
    {"(10)AB\xE9", "(10): character 3 of the value is code 233; a value holds only the characters of codes 32 to 126"},
    {"(10)A\tB", "(10): character 2 of the value is code 9; a value holds only the characters of codes 32 to 126"},
    {"(10)A)B", "character 6: unbalanced parenthesis, \")\" closes nothing (write \\) for one in a value)"},
    {"(10ABC", "character 1: unbalanced parenthesis, \"(\" is never closed"},
    {"(10(21)A", "character 1: unbalanced parenthesis, \"(\" is not closed before the next \"(\""},
    {"()A", "character 1: empty AI \"()\""},
    {"(1a)A", "character 3: an AI is written with digits only, found 'a'"},
    {"(10)A\\nB", "character 6: a backslash escapes only (, ) and \\, not 'n'"},
    {"(10)AB\\", "character 7: a backslash at the end escapes nothing (write \\\\ for one)"},
};

// GoogleTest builds a new fixture for each TEST_F, so nothing passes from one test to the next.
// Within a test the rows share label_ and error_, which means make has to replace whatever the row
// before left in them.
class LabelTest : public ::testing::Test {
 protected:
  // Declared before maker_, because members are built in order of declaration and destroyed in
  // reverse: the catalogue exists when maker_ is given it and is still there when maker_ goes.
  catalogue::Catalogue catalogue_ = clitest::fixtureCatalogue();
  // Made without a lint mode. Rows such as (10)X(422)250 pass here although GS1's rules would ask
  // for a companion AI, so these tests see refusals by the parser and the catalogue only.
  cli::LabelMaker maker_{catalogue_};
  reading::Label label_;
  std::string error_;
};

TEST_F(LabelTest, GoodInputsGiveTheirDataStringAndHri) {
  for (const Good& row : kGood) {
    SCOPED_TRACE(row.input);
    // An ASSERT ends the whole test at the first refused row, since the comparisons below would be
    // looking at a label that was not made. SCOPED_TRACE adds the row's input to the failure text.
    ASSERT_TRUE(maker_.make(row.input, label_, error_)) << error_;
    EXPECT_EQ(label_.data, row.data);
    EXPECT_EQ(label_.hri, row.hri);
    // Encoding the expected data afresh shows that make handed exactly this string to the encoder.
    // It says nothing about the encoder itself; decoding the symbol, next, covers that.
    EXPECT_EQ(label_.symbol, encoder::ean128(row.data));
    // The symbol reads back to the data string: nothing is lost on the way.
    EXPECT_EQ(testsupport::decodeSymbols(label_.symbol), row.data);
    // The hri is itself a valid input giving the same symbol, except for a
    // variable value with a check digit shorter than its maximum, which
    // cannot tell a given digit from a missing one and gets another.
    if (row.input.starts_with("(98)") && row.hri.size() < 4 + 11) continue;
    // A second label keeps label_.hri, the input of this call, apart from the output, and leaves
    // label_.symbol for the comparison. The skip above counts 4 characters for "(98)" and 11
    // digits: (98)123456784 has only 9 digits, so read again it would get a tenth, while
    // (98)12345678905 is full and its last digit is verified.
    reading::Label again;
    ASSERT_TRUE(maker_.make(label_.hri, again, error_)) << error_;
    EXPECT_EQ(again.symbol, label_.symbol);
  }
}

TEST_F(LabelTest, BadInputsAreRefusedWithTheirReason) {
  for (const Bad& row : kBad) {
    SCOPED_TRACE(row.input);
    EXPECT_FALSE(maker_.make(row.input, label_, error_));
    EXPECT_EQ(error_, row.message);
    // No row succeeds in this test, so this shows only that a refusal writes no symbol. That a
    // refusal also clears an earlier symbol is checked in AFailureLeavesNothingOfThePreviousInput.
    EXPECT_TRUE(label_.symbol.empty());
  }
}

// The expected codes are written out in full, unlike in the tests above, so a change in the
// encoder shows even if its decoder changes along with it.
TEST_F(LabelTest, ElementStringsGiveTheEncodersSymbols) {
  struct Row {
    std::string input;
    std::string codes;
  };
  // Symbol values up to 94 are written as value + 32, higher ones as value + 105. In the first row
  // 210 starts code set C, 207 is FNC1, and the pairs 01, 12, 34 become 33, 44, 66. The weighted
  // sum is 2134, which leaves 74 modulo 103, so the check symbol is 106. In the last row the sum
  // 1234 leaves 101, which falls in the upper range and gives 206. 211 is the stop.
  const Row rows[] = {
      {"(01)1234567890123", "210 207 33 44 66 88 110 122 44 63 106 211"},
      {"(01)12345678901231(10)ABC", "210 207 33 44 66 88 110 122 44 63 42 205 65 66 67 59 211"},
      {"(10)ABC123", "209 207 49 48 65 66 67 49 50 51 206 211"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    ASSERT_TRUE(maker_.make(row.input, label_, error_)) << error_;
    // Made anew for each row, because appendCodes adds to the string it is given.
    std::string codes;
    cli::appendCodes(label_.symbol, codes);
    EXPECT_EQ(codes, row.codes);
  }
}

// The two texts differ only in their escapes: the caption shows the value as it is, the hri keeps
// the backslashes so that it can be given as input again.
TEST_F(LabelTest, CaptionShowsValuesUnescaped) {
  ASSERT_TRUE(maker_.make("(10)A\\(B\\)(17)260131", label_, error_)) << error_;
  EXPECT_EQ(label_.caption, "(10)A(B)(17)260131");
  EXPECT_EQ(label_.hri, "(10)A\\(B\\)(17)260131");
}

// ABCDE has five characters: too many for an entry fixed at 2, well within one with a maximum of
// 20. Success therefore tells which of the two entries was used.
TEST_F(LabelTest, FirstEntryOfADuplicatedAiRules) {
  // The fixture's second "10" is fixed at 2 characters; the first one applies.
  EXPECT_TRUE(maker_.make("(10)ABCDE", label_, error_)) << error_;
}

// The first call fills the label. The second input fails only at its last character, after a
// complete element string, so a symbol left from either would show.
TEST_F(LabelTest, AFailureLeavesNothingOfThePreviousInput) {
  ASSERT_TRUE(maker_.make("(10)ABC", label_, error_));
  EXPECT_FALSE(maker_.make("(10)ABC)", label_, error_));
  EXPECT_TRUE(label_.symbol.empty());
}

// GS1's rules after the catalogue's, as --lint asks.
TEST(LabelLint, ErrorRefusesWarnReportsOffIgnores) {
  const catalogue::Catalogue catalogue = clitest::fixtureCatalogue();
  reading::Label label;
  std::string error;
  // Passes every rule of the catalogue: "A B" is within 20 characters and 261399 is six digits.
  // What is reported below therefore comes from GS1's rules alone.
  const std::string input = "(10)A B(17)261399";

  cli::LabelMaker strict(catalogue, {}, cli::LintMode::Error);
  EXPECT_FALSE(strict.make(input, label, error));
  // All four findings are joined with "; " in one message, the faults inside values first and the
  // missing companion AIs after them. The refusal does not stop at the first finding.
  EXPECT_EQ(error,
            "(10) position 2: a space is not in GS1's character set 82; (17) position 3: month 13 does not exist; "
            "(10): needs (01), (02), (03), (8006) or (8026); (17): needs (01), (02), (03), (255), (8006) or (8026)");
  EXPECT_TRUE(label.symbol.empty());

  cli::LabelMaker lenient(catalogue, {}, cli::LintMode::Warn);
  ASSERT_TRUE(lenient.make(input, label, error)) << error;
  EXPECT_EQ(label.findings.size(), 4u);
  // Warn changes nothing in the data: the space and month 13 are encoded as typed, and the four
  // findings only go along with the label.
  EXPECT_EQ(label.data, F + "10A B" + F + "17261399");

  cli::LabelMaker off(catalogue, {}, cli::LintMode::Off);
  ASSERT_TRUE(off.make(input, label, error)) << error;
  EXPECT_TRUE(label.findings.empty());

  // A clean label after a refused one: nothing of the refusal is left.
  ASSERT_TRUE(strict.make("(01)09501101530003(10)AB", label, error)) << error;
  // This input is accepted by the strict maker because (01) is one of the AIs that (10) asks for.
  EXPECT_TRUE(label.findings.empty());
}

// Thirteen digits can be read in two ways. With a zero in front, 09501101530003 already ends in
// its right check digit, 3. Taken as a key lacking its digit, the sum is 62 and an 8 is appended.
// Error mode refuses to choose and writes out both.
TEST(LabelLint, ShortKeyIsAnErrorUnlessCheckDigitsAreAdded) {
  const catalogue::Catalogue catalogue = clitest::fixtureCatalogue();
  reading::Label label;
  std::string error;
  cli::LabelMaker strict(catalogue, {}, cli::LintMode::Error);
  EXPECT_FALSE(strict.make("(01)9501101530003", label, error));
  EXPECT_EQ(error,
            "(01): 13 digits; a GTIN is 14 with its check digit: (01)09501101530003 if this is a GTIN-13, or "
            "(01)95011015300038 with its check digit computed (--add-check-digits)");
  // Warned, the catalogue's rule applies: one finding says both readings.
  cli::LabelMaker warned(catalogue, {}, cli::LintMode::Warn);
  ASSERT_TRUE(warned.make("(01)9501101530003", label, error)) << error;
  // substr(1) drops the leading FNC1. The 8 at the end shows that the second reading was the one
  // encoded.
  EXPECT_EQ(label.data.substr(1), "0195011015300038");
  ASSERT_EQ(label.findings.size(), 1u);
  // rfind with position 0 matches at the very start only, so this tests how the reason begins and
  // leaves its remaining text open.
  EXPECT_EQ(label.findings[0].reason.rfind("13 digits;", 0), 0u);
  cli::LabelMaker off(catalogue, {}, cli::LintMode::Off);
  ASSERT_TRUE(off.make("(01)9501101530003", label, error)) << error;
  EXPECT_TRUE(label.findings.empty());
}

TEST(LabelLint, Gtin13CompletedByTheCatalogueIsOnlyAWarning) {
  const catalogue::Catalogue catalogue = clitest::fixtureCatalogue();
  // The last argument is the only difference from the strict maker of the test before: with it
  // true, the same 13 digits are completed and accepted even in Error mode.
  cli::LabelMaker strict(catalogue, {}, cli::LintMode::Error, true);
  reading::Label label;
  std::string error;
  ASSERT_TRUE(strict.make("(01)9501101530003", label, error)) << error;
  ASSERT_EQ(label.findings.size(), 1u);
  EXPECT_TRUE(label.findings[0].warning);
  // The finding still has to name the other reading, the one with a zero in front, since the label
  // now carries 95011015300038 instead.
  EXPECT_NE(label.findings[0].reason.find("(01)09501101530003"), std::string::npos);
}

TEST(LabelLint, HexIsCheckedOnlyWhenAsked) {
  reading::Label label;
  std::string error;
  const std::string bad = "CF3137323631333939";  // (17)261399
  // Called without a mode, labelFromHex encodes month 13 unchecked. This also fills the label, so
  // the empty symbol after the refusal below shows that it was cleared.
  EXPECT_TRUE(cli::labelFromHex(bad, label, error));
  EXPECT_FALSE(cli::labelFromHex(bad, label, error, cli::LintMode::Error));
  EXPECT_EQ(error, "(17) position 3: month 13 does not exist; (17): needs (01), (02), (03), (255), (8006) or (8026)");
  EXPECT_TRUE(label.symbol.empty());
  ASSERT_TRUE(cli::labelFromHex(bad, label, error, cli::LintMode::Warn));
  EXPECT_EQ(label.findings.size(), 2u);
  EXPECT_FALSE(label.symbol.empty());
}

TEST(Hex, RawDataStringsAreEncodedAsTheWindowDoes) {
  reading::Label label;
  std::string error;
  ASSERT_TRUE(cli::labelFromHex("CF3130414243313233", label, error)) << error;
  EXPECT_EQ(label.data, F + "10ABC123");
  EXPECT_EQ(label.symbol, encoder::ean128(F + "10ABC123"));
  // Unchecked hex is not split into element strings, so there is no hri to give.
  EXPECT_TRUE(label.hri.empty());
  ASSERT_TRUE(cli::labelFromHex("cf 31 30 41", label, error)) << error;
  EXPECT_EQ(label.data, F + "10A");
  // A SHIFT before a character: that character in code set A (here SOH).
  ASSERT_TRUE(cli::labelFromHex("41CB6142", label, error)) << error;
  // The literal is cut in two because a hex escape takes every hex digit that follows: in one
  // piece, \xCBaB would swallow the a and the B.
  EXPECT_EQ(label.symbol, encoder::ean128("A\xCB" "aB"));
}

TEST(Hex, BadHexAndRefusedCodesAreErrors) {
  struct Row {
    std::string input;
    std::string message;
  };
  // Malformed hex is reported by character, a refused code by byte. Spaces may stand between bytes
  // but not inside one: "cf 31" is read above, while "C F3" fails at character 1. In 41CB31323334
  // the four digits after SHIFT would go in as pairs, and SHIFT applies to one character only.
  const Row rows[] = {
      {"", "the input is empty"},
      {"  ", "the input is empty"},
      {"CF3", "character 3: a byte is written with two hex digits"},
      {"C F3", "character 1: a byte is written with two hex digits"},
      {"CFG0", "character 3 is not a hex digit: 'G'"},
      {"C\xE9", "character 2 is not a hex digit: code 233"},
      {"41D142", "byte 2 (D1) is not a data code; the encoder accepts 20 to 7E, CB and CF"},
      {"09", "byte 1 (09) is not a data code; the encoder accepts 20 to 7E, CB and CF"},
      // The window takes 203 as it is; the command writes only symbols that read.
      {"41CB31323334", "byte 2 (CB): SHIFT followed by digits that go into code set C; a SHIFT takes one character"},
      {"41CB", "byte 2 (CB): SHIFT with no character after it; a SHIFT takes one character"},
      {"CBCF3130", "byte 1 (CB): SHIFT followed by FNC1; a SHIFT takes one character"},
      {"41CBCB61", "byte 2 (CB): SHIFT followed by another SHIFT; a SHIFT takes one character"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    reading::Label label;
    std::string error;
    EXPECT_FALSE(cli::labelFromHex(row.input, label, error));
    EXPECT_EQ(error, row.message);
    EXPECT_TRUE(label.symbol.empty());
  }
}

TEST(SymbolText, Utf8OfLatin1AndCodes) {
  const std::string symbol = testsupport::textOf({209, 65, 203, 66, 55, 211});
  std::string utf8;
  cli::appendUtf8(symbol, utf8);
  // Each code from 128 up becomes two bytes, 209 (D1) giving C3 91. The literal is split before A
  // and B because both are hex digits and would be read into the escape.
  EXPECT_EQ(utf8, "\xC3\x91" "A" "\xC3\x8B" "B7" "\xC3\x93");
  std::string codes;
  cli::appendCodes(symbol, codes);
  EXPECT_EQ(codes, "209 65 203 66 55 211");
  // Without this the codes written before would still be in the string. An empty symbol then has
  // to add nothing, not even a space.
  codes.clear();
  cli::appendCodes("", codes);
  EXPECT_EQ(codes, "");
}

}  // namespace
