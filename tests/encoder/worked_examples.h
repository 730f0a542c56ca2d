#pragma once
// The encoder's worked examples and its boundary cases around the code-set
// switches: data string, symbol string, check value. The encoder's tests and
// the reader's share them.

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/codes.h"

namespace testsupport {

struct Example {
  const char* name;
  std::string data;
  std::vector<int> symbols;  // start to stop
  int check;
};

inline void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

inline const std::string F = kFnc1Text;
inline const std::string S203 = "\xCB";

// GS1 element strings, then the boundary cases around the code-set switches.
inline const Example kExamples[] = {
    {"Gtin_StartC_Fnc1ThenPairs", F + "0112345678901231", {210, 207, 33, 44, 66, 88, 110, 122, 44, 63, 106, 211}, 74},
    {"GtinThenBatch_CodeBForTheLetters", F + "0112345678901231" + "10ABC", {210, 207, 33, 44, 66, 88, 110, 122, 44, 63, 42, 205, 65, 66, 67, 59, 211}, 27},
    {"Batch_StartB_TwoDigitsThenLetters", F + "10ABC123", {209, 207, 49, 48, 65, 66, 67, 49, 50, 51, 206, 211}, 101},
    {"TwoFields_Fnc1BetweenThePairs", F + "1012" + F + "3456", {210, 207, 42, 44, 207, 66, 88, 76, 211}, 44},
    {"Letters_StartB", "ABC", {209, 65, 66, 67, 33, 211}, 1},
    {"OneLetter_StartB", "A", {209, 65, 66, 211}, 34},
    {"OneDigit_StartB", "5", {209, 53, 54, 211}, 22},
    {"LowerCase_StartB", "Av", {209, 65, 118, 32, 211}, 0},
    {"TwoDigits_StayInB", "12", {209, 49, 50, 86, 211}, 54},
    {"ThreeDigits_StayInB", "123", {209, 49, 50, 51, 40, 211}, 8},
    {"FourDigits_StartC", "1234", {210, 44, 66, 114, 211}, 82},
    {"FiveDigits_StartC_LastInCodeB", "12345", {210, 44, 66, 205, 53, 86, 211}, 54},
    {"FourDigitsAfterLetters_CodeC", "AB1234", {209, 65, 66, 204, 44, 66, 207, 211}, 102},
    {"FiveDigitsAfterLetters_OneInBThenCodeC", "AB12345", {209, 65, 66, 49, 204, 55, 77, 39, 211}, 7},
    {"FiveDigitsBetweenLetters_StayInB", "AB12345CD", {209, 65, 66, 49, 50, 51, 52, 53, 67, 68, 90, 211}, 58},
    {"SixDigitsBetweenLetters_CodeCThenCodeB", "AB123456CD", {209, 65, 66, 204, 44, 66, 88, 205, 67, 68, 126, 211}, 94},
    {"SevenDigitsBetweenLetters_SixInCodeC", "A1234567B", {209, 65, 204, 44, 66, 88, 205, 55, 66, 101, 211}, 69},
    {"Fnc1AndThreeDigitsAfterLetters_CodeC", "AB" + F + "123", {209, 65, 66, 204, 207, 44, 205, 51, 87, 211}, 55},
    {"OddDigitBeforeFnc1_StartCThenCodeB", "1" + F + "23", {210, 205, 49, 207, 50, 51, 126, 211}, 94},
    {"Code203_PassesThroughInCodeB", "A" + S203 + "B", {209, 65, 203, 66, 55, 211}, 23},
};

}  // namespace testsupport
