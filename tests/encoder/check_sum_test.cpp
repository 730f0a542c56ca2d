#include "encoder/check_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The sum as written: start value + sum of position x value, 64-bit, reduced
// once at the end.
int plainCheck(const std::string& symbols) {
  if (symbols.empty()) return 0;
  std::uint64_t sum = static_cast<std::uint64_t>(encoder::valueOfCode(static_cast<unsigned char>(symbols[0])));
  for (std::size_t p = 1; p < symbols.size(); ++p)
    sum += p * static_cast<std::uint64_t>(encoder::valueOfCode(static_cast<unsigned char>(symbols[p])));
  return static_cast<int>(sum % 103);
}

TEST(CheckSum, TakesEveryCodeAtItsSymbolValue) {
  for (int code = 0; code < 256; ++code) {
    const int value = encoder::valueOfCode(static_cast<unsigned char>(code));
    if (value < 0 || value > 106) continue;
    EXPECT_EQ(encoder::kValueOfCode[static_cast<std::size_t>(code)], value) << "code " << code;
  }
}

// Every length across several 103-position rounds, with the largest values
// (Stop, FNC1) among ordinary ones, agrees with the plain sum.
TEST(CheckSum, AgreesWithThePlainSumAtEveryLength) {
  std::string symbols(1, static_cast<char>(encoder::kStartC));
  const unsigned char cycle[] = {encoder::kStop, encoder::kFnc1, 126, 32, 200, encoder::kCodeB, 77};
  for (std::size_t k = 0; symbols.size() < 800; ++k) {
    ASSERT_EQ(encoder::checkValueOf(symbols), plainCheck(symbols)) << symbols.size() << " symbols";
    symbols += static_cast<char>(cycle[k % sizeof cycle]);
  }
  EXPECT_EQ(encoder::checkValueOf(""), 0);
}

}  // namespace
