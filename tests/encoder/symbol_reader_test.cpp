#include "encoder/symbol_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "encoder/check_sum.h"
#include "encoder/ean128.h"
#include "encoder/symbol_codes.h"
#include "tests/encoder/worked_examples.h"
#include "tests/support/codes.h"

namespace {

using encoder::CodeSet;
using testsupport::F;
using testsupport::S203;
using testsupport::textOf;

// Start, the data symbols given as values, the right check character, stop.
std::string symbolOf(int startValue, const std::vector<int>& values) {
  std::string s(1, static_cast<char>(encoder::codeOfValue(startValue)));
  for (int v : values) s += static_cast<char>(encoder::codeOfValue(v));
  s += static_cast<char>(encoder::codeOfValue(encoder::checkValueOf(s)));
  s += static_cast<char>(encoder::kStop);
  return s;
}

int startValueOf(CodeSet set) { return 103 + static_cast<int>(set); }

encoder::SymbolReading readOrFail(const std::string& symbols) {
  encoder::SymbolReading reading;
  std::string error;
  EXPECT_TRUE(encoder::readSymbols(symbols, reading, error)) << error;
  return reading;
}

std::string readError(const std::string& symbols) {
  encoder::SymbolReading reading;
  std::string error;
  if (encoder::readSymbols(symbols, reading, error)) return "(read)";
  return error;
}

// --- The encoder's own symbols ---------------------------------------------

class ReadsWorkedExample : public ::testing::TestWithParam<testsupport::Example> {};

TEST_P(ReadsWorkedExample, BackToItsDataString) {
  const auto reading = readOrFail(textOf(GetParam().symbols));
  EXPECT_EQ(reading.data, GetParam().data);
  EXPECT_TRUE(reading.dataFault.empty());
  EXPECT_EQ(reading.fnc1First, GetParam().data.rfind(F, 0) == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadsWorkedExample, ::testing::ValuesIn(testsupport::kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolReader, ScannerMessageHasGroupSeparatorsButNoLeadingFnc1) {
  const auto reading = readOrFail(encoder::ean128(F + "10AB" + F + "3456"));
  EXPECT_TRUE(reading.fnc1First);
  EXPECT_EQ(reading.message, "10AB\x1D" "3456");
  EXPECT_EQ(reading.data, F + "10AB" + F + "3456");
}

// Random data strings of every data code but 203 (whose SHIFT can swallow
// what follows it) read back exactly.
TEST(SymbolReader, RandomDataStringsReadBackExactly) {
  std::mt19937 random(12345);
  std::string alphabet = F + "0123456789012345678901234567890123456789";
  for (int c = 32; c <= 126; ++c) alphabet += static_cast<char>(c);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 300);
  for (int round = 0; round < 2000; ++round) {
    std::string data;
    for (int n = length(random); n > 0; --n) data += alphabet[pick(random)];
    const auto reading = readOrFail(encoder::ean128(data));
    ASSERT_EQ(reading.data, data) << "round " << round;
  }
}

// With 203 too: a data string without a SHIFT fault reads back exactly; one
// with a fault is told where, and its symbol does not read.
TEST(SymbolReader, RandomDataStringsWithShiftReadBackUnlessTheShiftIsRefused) {
  std::mt19937 random(2718);
  std::string alphabet = F + S203 + S203 + "01234567890123456789";
  for (int c = 32; c <= 126; ++c) alphabet += static_cast<char>(c);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 40);
  int refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string data;
    for (int n = length(random); n > 0; --n) data += alphabet[pick(random)];
    const std::string symbols = encoder::ean128(data);
    encoder::SymbolReading reading;
    std::string error;
    const bool read = encoder::readSymbols(symbols, reading, error);
    const encoder::ShiftFault fault = encoder::findShiftFault(data);
    if (fault.position != 0) {
      ++refused;
      ASSERT_EQ(static_cast<unsigned char>(data[fault.position - 1]), encoder::kShift) << "round " << round;
      continue;
    }
    ASSERT_TRUE(read) << "round " << round << ": " << error;
    ASSERT_EQ(reading.data, data) << "round " << round;
  }
  EXPECT_GT(refused, 0);
}

TEST(SymbolReader, ShiftFaultsAreFoundWhereTheSymbolWouldNotRead) {
  struct Row {
    std::string data;
    std::size_t position;
    std::string what;
  };
  const Row rows[] = {
      {"A" + S203 + "1234", 2, "SHIFT followed by digits that go into code set C"},
      {"A" + S203 + "123456B", 2, "SHIFT followed by digits that go into code set C"},
      {"A" + S203, 2, "SHIFT with no character after it"},
      {S203 + F + "10", 1, "SHIFT followed by FNC1"},
      {"12" + S203 + S203 + "a", 3, "SHIFT followed by another SHIFT"},
      {"A" + S203 + "a", 0, ""},
      {"A" + S203 + "12345", 0, ""},  // five digits: one in B, then two pairs
      {"1234" + S203 + "`", 0, ""},
      {S203 + "1" + S203 + "2", 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.data));
    const encoder::ShiftFault fault = encoder::findShiftFault(row.data);
    EXPECT_EQ(fault.position, row.position);
    EXPECT_EQ(fault.what, row.what);
    encoder::SymbolReading reading;
    std::string error;
    EXPECT_EQ(encoder::readSymbols(encoder::ean128(row.data), reading, error) && reading.data == row.data,
              row.position == 0)
        << error;
  }
}

// --- Every symbol value in every code set ----------------------------------

struct ValueCase {
  CodeSet set;
  int value;
};

std::string setName(CodeSet set) { return set == CodeSet::A ? "A" : set == CodeSet::B ? "B" : "C"; }

std::vector<ValueCase> everyValue() {
  std::vector<ValueCase> cases;
  for (CodeSet set : {CodeSet::A, CodeSet::B, CodeSet::C}) {
    for (int v = 0; v < encoder::kSymbolValueCount; ++v) cases.push_back({set, v});
  }
  return cases;
}

// The character of values 0..95 as the Code 128 tables give them.
int expectedCharacter(CodeSet set, int value) {
  if (set == CodeSet::A) return value < 64 ? ' ' + value : value - 64;
  return ' ' + value;
}

void PrintTo(const ValueCase& c, std::ostream* os) { *os << setName(c.set) << ' ' << c.value; }

class EveryValue : public ::testing::TestWithParam<ValueCase> {};

// Each value stands alone after the start; the roles that need a following
// character get value 65 after them, which is SOH in A, 'a' in B, 65 in C.
TEST_P(EveryValue, MeansWhatTheCodeSetSays) {
  const auto [set, v] = GetParam();
  const int start = startValueOf(set);
  if (v >= 103) {
    EXPECT_EQ(readError(symbolOf(start, {v})), v == 106 ? "position 2: Stop before the end"
                                                         : "position 2: " + encoder::symbolName(set, v) +
                                                               " inside the symbol");
    return;
  }
  if (v == 102) {
    const auto reading = readOrFail(symbolOf(start, {v}));
    EXPECT_TRUE(reading.fnc1First);
    EXPECT_EQ(reading.data, F);
    EXPECT_EQ(reading.message, "");
    const auto later = readOrFail(symbolOf(start, {set == CodeSet::C ? 12 : 33, v}));
    EXPECT_FALSE(later.fnc1First);
    EXPECT_EQ(later.message, set == CodeSet::C ? "12\x1D" : "A\x1D");
    return;
  }
  if (set == CodeSet::C) {
    if (v < 100) {
      const auto reading = readOrFail(symbolOf(start, {v}));
      const std::string digits = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
      EXPECT_EQ(reading.message, digits);
      EXPECT_EQ(reading.data, digits);
      EXPECT_EQ(encoder::symbolName(set, v), digits);
    } else {  // 100 Code B, 101 Code A
      EXPECT_EQ(readOrFail(symbolOf(start, {v, 65})).message, v == 100 ? "a" : "\x01");
    }
    return;
  }
  if (v < 96) {
    const auto reading = readOrFail(symbolOf(start, {v}));
    const int c = expectedCharacter(set, v);
    EXPECT_EQ(reading.message, std::string(1, static_cast<char>(c)));
    if (c >= 32 && c <= 126) {
      EXPECT_EQ(reading.data, std::string(1, static_cast<char>(c)));
    } else if (c < 31) {  // a control: SHIFT then its code set B code
      EXPECT_EQ(reading.data, S203 + static_cast<char>(v + 32));
    } else {  // US in A, DEL in B: no data string holds them
      EXPECT_EQ(reading.dataFault, set == CodeSet::A ? "control character 0x1F" : "DEL");
      EXPECT_EQ(reading.dataFaultPosition, 2u);
    }
    return;
  }
  const bool fnc4 = (set == CodeSet::A && v == 101) || (set == CodeSet::B && v == 100);
  const auto reading = readOrFail(symbolOf(start, {v, 65}));
  switch (v) {
    case 96:
    case 97:
      EXPECT_EQ(reading.message, set == CodeSet::A ? "\x01" : "a");
      EXPECT_EQ(reading.dataFault, v == 96 ? "FNC3" : "FNC2");
      break;
    case 98:  // SHIFT: the one next character in the other set
      EXPECT_EQ(reading.message, set == CodeSet::A ? "a" : "\x01");
      EXPECT_EQ(reading.data, set == CodeSet::A ? "a" : S203 + "a");
      break;
    case 99: EXPECT_EQ(reading.message, "65"); break;
    default:
      if (fnc4) {
        EXPECT_EQ(reading.message, std::string(1, static_cast<char>(expectedCharacter(set, 65) + 128)));
        EXPECT_EQ(reading.dataFault, "FNC4");
      } else {  // the switch to the other of A and B
        EXPECT_EQ(reading.message, set == CodeSet::A ? "a" : "\x01");
      }
  }
}

INSTANTIATE_TEST_SUITE_P(AllSets, EveryValue, ::testing::ValuesIn(everyValue()), [](const auto& info) {
  std::string name = setName(info.param.set) + "_" + std::to_string(info.param.value) + "_";
  for (char c : encoder::symbolName(info.param.set, info.param.value)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : "x" + std::to_string(int(c));
  }
  return name;
});

// --- Broken strings ----------------------------------------------------------

struct Broken {
  const char* name;
  std::string symbols;
  std::string error;
};

std::string withCheck(const std::vector<int>& codesBeforeCheck) {
  const std::string s = textOf(codesBeforeCheck);
  return s + static_cast<char>(encoder::codeOfValue(encoder::checkValueOf(s))) + static_cast<char>(encoder::kStop);
}

const Broken kBroken[] = {
    {"Empty", "", "empty symbol string"},
    // (01)09501101530003(10)v, whose check character is 'E'.
    {"CheckCharacterWrong", textOf({210, 207, 33, 41, 82, 43, 33, 85, 32, 35, 42, 205, 118, 76, 211}),
     "position 14: check character is 'L' (value 44), the symbols give 37"},
    {"CheckCharacterNotPrintable", textOf({209, 65, 66, 206, 211}),
     "position 4: check character is code 206 (value 101), the symbols give 102"},
    {"CheckCharacterIsAStart", textOf({209, 65, 209, 211}),
     "position 3: check character is code 209 (value 104), the symbols give 34"},
    {"NoStop", textOf({209, 65, 66}), "no stop character: it ends with 'B'"},
    {"StartAlone", textOf({209}), "no stop character: it ends with code 209"},
    {"NoStart", textOf({65, 66, 211}), "no start character: it begins with 'A'"},
    {"StopFirst", textOf({211, 65, 66, 211}), "no start character: it begins with code 211"},
    {"NoCheck", textOf({209, 211}), "no check character"},
    {"NoData", textOf({209, 33, 211}), "no data between the start and the check character"},
    {"OnlyCodeSetSwitches", withCheck({210, 206}), "no data: only code-set switches between the start and the check character"},
    {"CodeNotCode128", textOf({209, 65, 215, 66, 211}), "position 3: code 215 is not a Code 128 character"},
    {"Tab", textOf({209, 9, 66, 211}), "position 2: code 9 is not a Code 128 character"},
    {"Code127", textOf({209, 127, 66, 211}), "position 2: code 127 is not a Code 128 character"},
    {"Code199", textOf({209, 199, 66, 211}), "position 2: code 199 is not a Code 128 character"},
    {"Code212", textOf({212, 65, 66, 211}), "position 1: code 212 is not a Code 128 character"},
    {"StartInside", withCheck({209, 65, 210, 66}), "position 3: Start C inside the symbol"},
    {"TwoSymbolsRunTogether", encoder::ean128("AB") + encoder::ean128("CD"), "position 5: Stop before the end"},
    {"ShiftAtTheEnd", withCheck({209, 65, 203}), "position 3: SHIFT with no character after it"},
    {"ShiftBeforeCodeC", withCheck({209, 203, 204, 44}), "position 2: SHIFT is followed by Code C, not by a character"},
    {"ShiftBeforeShift", withCheck({209, 203, 203, 65}), "position 2: SHIFT is followed by SHIFT, not by a character"},
    {"ShiftBeforeFnc1", withCheck({208, 203, 207, 65}), "position 2: SHIFT is followed by FNC1, not by a character"},
    {"Fnc4AtTheEnd", withCheck({209, 65, 205}), "position 3: FNC4 with no character after it"},
    {"Fnc4BeforeOnlyDigitPairs", withCheck({208, 206, 204, 44}), "position 2: FNC4 with no character after it"},
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class BrokenString : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenString, SaysWhatIsWrong) { EXPECT_EQ(readError(GetParam().symbols), GetParam().error); }

INSTANTIATE_TEST_SUITE_P(Table, BrokenString, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolReader, TheBrokenExampleIsWholeWithItsOwnCheck) {
  const std::string data = F + "0109501101530003" + "10v";
  EXPECT_EQ(testsupport::codesOf(encoder::ean128(data)),
            (std::vector<int>{210, 207, 33, 41, 82, 43, 33, 85, 32, 35, 42, 205, 118, 69, 211}));
}

TEST(SymbolReader, Gs1FaultWithoutLeadingFnc1) {
  EXPECT_EQ(encoder::gs1Fault(readOrFail(encoder::ean128("10ABC"))),
            "FNC1 missing at the start: this is Code 128, not GS1-128");
  EXPECT_EQ(encoder::gs1Fault(readOrFail(encoder::ean128(F + "10ABC"))), "");
  // FNC1 second, after one letter, is AIM's mark, not GS1's.
  EXPECT_NE(encoder::gs1Fault(readOrFail(encoder::ean128("A" + F + "BC"))), "");
}

// --- Code sets and functions that the encoder never writes -----------------

struct Reading {
  const char* name;
  int start;
  std::vector<int> values;
  std::string message;
  std::string data;  // empty: no data string holds it
};

const Reading kReadings[] = {
    {"StartAWithCapitalsAndControls", 103, {33, 34, 64 + 13, 64 + 10}, "AB\r\n", "AB" + S203 + "m" + S203 + "j"},
    {"StartALatchesB", 103, {33, 100, 65}, "Aa", "Aa"},
    {"CodeAFromC", 105, {12, 101, 64 + 9}, "12\t", "12" + S203 + "i"},
    {"ShiftInAReadsOneB", 103, {33, 98, 65, 65}, "Aa\x01", "Aa" + S203 + "a"},
    {"ShiftInBReadsOneA", 104, {65, 98, 65, 65}, "a\x01" "a", "a" + S203 + "aa"},
    {"Fnc4ExtendsOneCharacter", 104, {100, 33, 33}, "\xC1" "A", ""},
    {"TwoFnc4LatchAndTwoMoreUnlatch", 104, {100, 100, 33, 33, 100, 100, 33}, "\xC1\xC1" "A", ""},
    {"OneFnc4InsideTheLatchKeepsOnePlain", 104, {100, 100, 33, 100, 33, 33}, "\xC1" "A\xC1", ""},
    {"Fnc4WaitsAcrossDigitPairs", 104, {100, 99, 12, 100, 33}, "12\xC1", ""},
    {"Fnc4InAIsValue101", 103, {101, 64}, "\x80", ""},
    {"Fnc3AddsNothing", 104, {96, 33}, "A", ""},
    {"LatchedExtensionMayRunToTheEnd", 104, {100, 100, 33}, "\xC1", ""},
};

void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class OtherTools : public ::testing::TestWithParam<Reading> {};

TEST_P(OtherTools, SymbolsReadAsCode128Says) {
  const Reading& r = GetParam();
  const auto reading = readOrFail(symbolOf(r.start, r.values));
  EXPECT_EQ(reading.message, r.message);
  if (r.data.empty()) {
    EXPECT_FALSE(reading.dataFault.empty());
  } else {
    EXPECT_EQ(reading.dataFault, "");
    EXPECT_EQ(reading.data, r.data);
    // The data string encodes to a symbol of the same message.
    EXPECT_EQ(readOrFail(encoder::ean128(reading.data)).message, r.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OtherTools, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolReader, DataFaultNamesTheFirstSymbolNoDataStringHolds) {
  const auto reading = readOrFail(symbolOf(104, {33, 96, 97, 33}));
  EXPECT_EQ(reading.dataFault, "FNC3");
  EXPECT_EQ(reading.dataFaultPosition, 3u);
}

TEST(SymbolReader, ReadsVeryLongSymbols) {
  std::string data = F;
  for (int k = 0; k < 5000; ++k) data += "10AB" + std::to_string(100000 + k) + F;
  const auto reading = readOrFail(encoder::ean128(data));
  EXPECT_EQ(reading.data, data);
}

TEST(SymbolReader, SymbolNames) {
  EXPECT_EQ(encoder::symbolName(CodeSet::A, 0), "space");
  EXPECT_EQ(encoder::symbolName(CodeSet::A, 64), "NUL");
  EXPECT_EQ(encoder::symbolName(CodeSet::A, 95), "US");
  EXPECT_EQ(encoder::symbolName(CodeSet::B, 95), "DEL");
  EXPECT_EQ(encoder::symbolName(CodeSet::B, 65), "a");
  EXPECT_EQ(encoder::symbolName(CodeSet::C, 7), "07");
  EXPECT_EQ(encoder::symbolName(CodeSet::C, 101), "Code A");
  EXPECT_EQ(encoder::symbolName(CodeSet::B, 107), "value 107");
}

}  // namespace
