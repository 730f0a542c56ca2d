#pragma once
// The GS1 labels of the command's benchmark batch (bench/cli/make_lines.py),
// as the data strings the encoders take: FNC1 first and after each field of
// variable length that another follows.

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> benchmarkLabelData(int count) {
  const std::string fnc1 = "\xCF";
  auto checkDigit = [](const std::string& digits) {
    int total = 0;
    for (std::size_t k = 0; k < digits.size(); ++k) total += (digits[digits.size() - 1 - k] - '0') * (k % 2 == 0 ? 3 : 1);
    return std::string(1, static_cast<char>('0' + (10 - total % 10) % 10));
  };
  auto padded = [](long long n, std::size_t width) {
    const std::string s = std::to_string(n);
    return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
  };
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) {
    std::string gtin = "0950110" + padded(i % 1000000, 6);
    gtin += checkDigit(gtin);
    const std::string date = "26" + padded(1 + i % 12, 2) + padded(1 + i % 28, 2);
    if (i % 3 == 0) {
      labels.push_back(fnc1 + "01" + gtin + "17" + date + "10LOT" + padded(i, 5));
    } else if (i % 3 == 1) {
      labels.push_back(fnc1 + "01" + gtin + "10B" + std::to_string(i % 977) + fnc1 + "21S" + padded(i, 7));
    } else {
      std::string sscc = "3950110" + padded(i, 10);
      sscc += checkDigit(sscc);
      labels.push_back(fnc1 + "00" + sscc + "02" + gtin + "37" + std::to_string(1 + i % 99) + fnc1 + "3103" +
                       padded(i % 999999, 6));
    }
  }
  return labels;
}

}  // namespace testsupport
