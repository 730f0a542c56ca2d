/*
 * Data strings go through encoder::ean128, and the symbol string that comes back is judged from
 * several sides: against listed codes, against a check sum worked out again here, and by decoding
 * it back to the data. A symbol is a start code, the data codes, the check character and the stop,
 * so the tests reach the check at size minus 2 and cut the last two codes off to see the rest. An
 * empty result means the data was refused, which is why sizes are asserted before anything is
 * subtracted from them.
 */
#include "encoder/ean128.h"

#include <gtest/gtest.h>

#include "encoder/check_sum.h"
#include "encoder/symbol_codes.h"
#include "tests/support/codes.h"
#include "tests/support/symbol_decoder.h"
#include "tests/encoder/worked_examples.h"

using testsupport::codesOf;
using testsupport::kFnc1Text;

namespace {

using testsupport::Example;
using testsupport::F;
using testsupport::kExamples;
using testsupport::S203;

class Encoding : public ::testing::TestWithParam<Example> {};

TEST_P(Encoding, GivesTheListedSymbolsAndCheck) {
  const Example& e = GetParam();
  const std::string symbols = encoder::ean128(e.data);
  EXPECT_EQ(codesOf(symbols), e.symbols);
  // Start, one data symbol, check and stop are the least a symbol can have. Stopping here also
  // keeps size() - 2 from wrapping round on an empty result.
  ASSERT_GE(symbols.size(), 4u);
  EXPECT_EQ(encoder::valueOfCode(static_cast<unsigned char>(symbols[symbols.size() - 2])), e.check);
  // checkValueOf takes the symbol without its check and stop. Comparing it with the listed value
  // as well as with the character in the symbol shows which of the two is wrong.
  EXPECT_EQ(encoder::checkValueOf(std::string_view(symbols).substr(0, symbols.size() - 2)), e.check);
}

// The example's name becomes part of the test's name, so it has to be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Table, Encoding, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Code-set choices, checked on the data symbols alone (start included).
struct Switching {
  const char* name;
  std::string data;
  // These are codes, not symbol values: values up to 94 are written 32 higher and those from 95 on
  // 105 higher, so pair 12 is 44, pair 95 is 200 and Start C, value 105, is 210.
  std::vector<int> symbolsBeforeCheck;
};

// The meaning of a code depends on the set in force: 204 is Code C after letters but pair 99
// within C. The lists pin this encoder's own rules, not the fewest symbols: AB1, FNC1, 23 gives
// 204 and 205 with nothing between them.
const Switching kSwitching[] = {
    {"four digits alone give Start C and two pairs", "0000", {210, 32, 32}},
    {"four digits after letters give Code C and two pairs", "AB9876", {209, 65, 66, 204, 203, 108}},
    {"five digits between letters stay in B", "A12345B", {209, 65, 49, 50, 51, 52, 53, 66}},
    {"six digits between letters give three pairs", "A123456B", {209, 65, 204, 44, 66, 88, 205, 66}},
    {"FNC1 and three digits start in C", F + "123", {210, 207, 44, 205, 51}},
    {"FNC1, two digits and letters start in B", F + "12AB", {209, 207, 49, 50, 65, 66}},
    {"a digit then FNC1 enters and leaves C at once", "AB1" + F + "23", {209, 65, 66, 204, 205, 49, 207, 50, 51}},
    {"203 in C forces Code B first", "1234" + S203, {210, 44, 66, 205, 203}},
    {"FNC1 between pairs stays in C", "12" + F + "34", {210, 44, 207, 66}},
    {"an odd run leaves its last digit to B", "A1234567", {209, 65, 204, 44, 66, 88, 205, 55}},
    {"only pairs 95..97 use codes 200..202", "9596979899", {210, 200, 201, 202, 203, 204}},
};

TEST(Ean128, ChoosesCodeSetsAtTheRunBoundaries) {
  for (const auto& c : kSwitching) {
    const std::string symbols = encoder::ean128(c.data);
    ASSERT_GE(symbols.size(), 2u) << c.name;
    EXPECT_EQ(codesOf(symbols.substr(0, symbols.size() - 2)), c.symbolsBeforeCheck) << c.name;
  }
}

TEST(Ean128, RejectsAnyCodeOutsideTheDataSet) {
  EXPECT_EQ(encoder::ean128(""), "");
  // The values sit around the accepted ranges: 31 and 127 on either side of the printable
  // characters, 202 and 204 around 203, 206 and 208 around FNC1. 203 and 207 are missing because
  // they are valid data.
  for (int bad : {0, 9, 31, 127, 128, 199, 200, 202, 204, 206, 208, 209, 211, 233, 255}) {
    const std::string b(1, static_cast<char>(bad));
    // The bad code stands alone, first, in the middle and last, since one such code anywhere must
    // refuse the whole string, even after a long valid part.
    for (const std::string& data : {b, b + "1234", "12" + b + "34", F + "0112345678901231" + b}) {
      EXPECT_EQ(encoder::ean128(data), "") << "code " << bad << " in " << data.size() << " chars";
    }
  }
}

TEST(Ean128, ProducesOnlySymbolCodes) {
  std::string all;
  for (int c = 32; c <= 126; ++c) all += static_cast<char>(c);
  all += S203 + F + "0123456789" + F;
  const std::string symbols = encoder::ean128(all);
  ASSERT_FALSE(symbols.empty());
  for (unsigned char c : symbols) EXPECT_TRUE(testsupport::isSymbolCode(c)) << int(c);
}

// Thousands of symbols: the terms of the check sum (position times value)
// pass 32,767 and their sum runs into the hundreds of millions; the result
// must still be the complete encoding with the right modulo-103 check.
TEST(Ean128, EncodesLongDataCompletelyWithTheSameRules) {
  std::string data = F;
  std::string expectedData;
  // Counting from 100000 keeps every serial at six digits, so each chunk encodes as three pairs
  // after its letters.
  for (int k = 0; k < 700; ++k) data += "10AB" + std::to_string(100000 + k) + F;
  data.pop_back();
  const std::string symbols = encoder::ean128(data);
  ASSERT_GT(symbols.size(), 2 * 160u);
  EXPECT_EQ(static_cast<unsigned char>(symbols.front()), encoder::kStartB);
  EXPECT_EQ(static_cast<unsigned char>(symbols.back()), encoder::kStop);

  // Independent check sum with plain 64-bit arithmetic.
  std::uint64_t sum = encoder::valueOfCode(static_cast<unsigned char>(symbols[0]));
  // The loop ends before the check character and the stop, neither of which belongs in the sum.
  for (std::size_t p = 1; p + 2 < symbols.size(); ++p)
    sum += p * static_cast<std::uint64_t>(encoder::valueOfCode(static_cast<unsigned char>(symbols[p])));
  EXPECT_EQ(encoder::valueOfCode(static_cast<unsigned char>(symbols[symbols.size() - 2])), int(sum % 103));

  // The same chunk repeats: every chunk encodes to the same symbols.
  const std::string one = encoder::ean128(F + "10AB100000");
  // Leaving out the start, the check and the stop gives FNC1, 1, 0, A, B, Code C and three pairs,
  // a stretch that does not depend on where it stands in the symbol.
  EXPECT_NE(symbols.find(one.substr(1, one.size() - 3)), std::string::npos);
}

TEST(Ean128, EncodesSeveralThousandDigitsAsPairs) {
  const std::string data(5000, '7');
  const std::string symbols = encoder::ean128(data);
  // An even count needs no change of set: Start C, 2500 pairs, check and stop. Each pair 77 is
  // written as code 77 + 32 = 109.
  ASSERT_EQ(symbols.size(), 1 + 2500 + 2u);
  EXPECT_EQ(static_cast<unsigned char>(symbols[0]), encoder::kStartC);
  for (std::size_t p = 1; p <= 2500; ++p) ASSERT_EQ(static_cast<unsigned char>(symbols[p]), 77 + 32);
}

}  // namespace

namespace {

// Every row of the table and a long mixed string read back to their data.
TEST(Ean128, DecodesBackToItsData) {
  std::vector<std::string> inputs;
  for (const auto& e : kExamples) inputs.push_back(e.data);
  std::string mixed;
  // The fives run into the next number, so digit runs vary in length and parity: k = 1 adds 7919x5
  // and k = 2 adds 15838x55, which makes the run 515838.
  for (int k = 0; k < 400; ++k) mixed += std::to_string(k * 7919) + (k % 3 ? "x" : F) + std::string(k % 7, '5');
  inputs.push_back(mixed);
  for (const auto& data : inputs) {
    const auto decoded = testsupport::decodeSymbols(encoder::ean128(data));
    ASSERT_TRUE(decoded.has_value()) << data;
    EXPECT_EQ(*decoded, data);
  }
}

}  // namespace
