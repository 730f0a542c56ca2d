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

// The first non-digit, if any, as a fault.
LintResult firstNonDigit(std::string_view value, std::size_t offset = 0);

// "N digits", "1 digit".
std::string digits(std::size_t n);

}  // namespace gs1::lint
