#include "gs1/check_digit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CheckDigit, WeighsTheDigitsThreeAndOneFromTheRight) {
  const std::pair<std::string, char> cases[] = {
      {"0950110153000", '3'}, {"400638133393", '1'}, {"1234567", '0'}, {"12A4", '1'},
      {"ABC", '0'},           {"", '0'},             {"12345678", '4'}, {"123456789", '5'},
      {"\xCF" "12", '3'},  // FNC1 counts 0 like any non-digit
  };
  for (const auto& [value, digit] : cases) EXPECT_EQ(gs1::checkDigit(value), digit) << value;
}

// 40,000 nines: sum = 20,000 x 3 x 9 + 20,000 x 9 = 720,000, digit 0. The
// value is longer than a 16-bit position can count (32,767), and its sum
// larger than 16 bits hold: the digit is still that of the whole value.
TEST(CheckDigit, TakesValuesOfAnyLength) {
  EXPECT_EQ(gs1::checkDigit(std::string(40000, '9')), '0');
  EXPECT_EQ(gs1::checkDigit(std::string(40001, '9')), '3');  // 20,001 x 27 + 20,000 x 9 = 720,027
}

}  // namespace
