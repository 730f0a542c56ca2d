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
  std::string data;
  std::vector<int> symbols;  // start to stop
  int check;
};

inline void PrintTo(const Example& e, std::ostream* os) { *os << e.symbols.size() << " symbols"; }

inline const std::string F = kFnc1Text;
inline const std::string S203 = "\xCB";

// The worked examples, then the boundary cases around the code-set switches.
inline const Example kExamples[] = {
    {F + "0112345678901231", {210, 207, 33, 44, 66, 88, 110, 122, 44, 63, 106, 211}, 74},
    {F + "0112345678901231" + "10ABC", {210, 207, 33, 44, 66, 88, 110, 122, 44, 63, 42, 205, 65, 66, 67, 59, 211}, 27},
    {F + "10ABC123", {209, 207, 49, 48, 65, 66, 67, 49, 50, 51, 206, 211}, 101},
    {F + "1012" + F + "3456", {210, 207, 42, 44, 207, 66, 88, 76, 211}, 44},
    {"ABC", {209, 65, 66, 67, 33, 211}, 1},
    {"A", {209, 65, 66, 211}, 34},
    {"5", {209, 53, 54, 211}, 22},
    {"Av", {209, 65, 118, 32, 211}, 0},
    {"12", {209, 49, 50, 86, 211}, 54},
    {"123", {209, 49, 50, 51, 40, 211}, 8},
    {"1234", {210, 44, 66, 114, 211}, 82},
    {"12345", {210, 44, 66, 205, 53, 86, 211}, 54},
    {"AB1234", {209, 65, 66, 204, 44, 66, 207, 211}, 102},
    {"AB12345", {209, 65, 66, 49, 204, 55, 77, 39, 211}, 7},
    {"AB12345CD", {209, 65, 66, 49, 50, 51, 52, 53, 67, 68, 90, 211}, 58},
    {"AB123456CD", {209, 65, 66, 204, 44, 66, 88, 205, 67, 68, 126, 211}, 94},
    {"A1234567B", {209, 65, 204, 44, 66, 88, 205, 55, 66, 101, 211}, 69},
    {"AB" + F + "123", {209, 65, 66, 204, 207, 44, 205, 51, 87, 211}, 55},
    {"1" + F + "23", {210, 205, 49, 207, 50, 51, 126, 211}, 94},
    {"A" + S203 + "B", {209, 65, 203, 66, 55, 211}, 23},
};

}  // namespace testsupport
