#pragma once
// What the linters share: digit tests and fault building. Internal to gs1/.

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
  for (char c : value) {
    if (static_cast<unsigned>(static_cast<unsigned char>(c) - '0') > 9u) return false;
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
