#pragma once
// What the linters share: digit tests and fault building. Internal to gs1/.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "gs1/linter.h"

namespace gs1::lint {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of `text`, digits only, at most 18 of them.
inline unsigned long long number(std::string_view text) {
  unsigned long long n = 0;
  for (char c : text) n = n * 10 + static_cast<unsigned>(c - '0');
  return n;
}

inline LintResult fault(std::size_t position, std::string reason) { return LintFault{position, std::move(reason)}; }

// Every character a digit: the checks' fast path.
inline bool allDigits(std::string_view value) {
  std::size_t k = 0;
  // Eight at a time: each byte's high nibble 3, and adding 6 keeps it 3.
  for (; k + 8 <= value.size(); k += 8) {
    std::uint64_t v;
    std::memcpy(&v, value.data() + k, 8);
    if (((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) != 0x3333333333333333)
      return false;
  }
  for (; k < value.size(); ++k) {
    if (static_cast<unsigned>(static_cast<unsigned char>(value[k]) - '0') > 9u) return false;
  }
  return true;
}

// The first non-digit, if any, as a fault.
LintResult firstNonDigitFault(std::string_view value, std::size_t offset);
inline LintResult firstNonDigit(std::string_view value, std::size_t offset = 0) {
  if (allDigits(value)) return std::nullopt;
  return firstNonDigitFault(value, offset);
}

// "N digits", "1 digit".
std::string digits(std::size_t n);

}  // namespace gs1::lint
