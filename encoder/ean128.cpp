#include "encoder/ean128.h"

#include <algorithm>
#include <cstddef>

#include "encoder/symbol_codes.h"

namespace encoder {
namespace {

bool isRunCode(unsigned char code) { return isDigit(code) || code == kFnc1; }

// Numeric-run test: n codes from `i` exist and each is a digit or FNC1.
bool numericRunAt(const std::string& s, std::size_t i, std::size_t n) {
  if (s.size() - i < n) return false;
  const auto first = s.begin() + static_cast<std::ptrdiff_t>(i);
  return std::all_of(first, first + static_cast<std::ptrdiff_t>(n),
                     [](char c) { return isRunCode(static_cast<unsigned char>(c)); });
}

}  // namespace

bool isDataCode(unsigned char code) {
  return (code >= 32 && code <= 126) || code == kShift || code == kFnc1;
}

int checkValue(const std::string& symbols) {
  if (symbols.empty()) return 0;
  // Reduce the position first so the product stays small at any length.
  std::uint64_t sum = static_cast<std::uint64_t>(valueOfCode(static_cast<unsigned char>(symbols[0]))) % 103;
  for (std::size_t p = 1; p < symbols.size(); ++p) {
    const auto w = static_cast<std::uint64_t>(valueOfCode(static_cast<unsigned char>(symbols[p])));
    sum = (sum + (p % 103) * w) % 103;
  }
  return static_cast<int>(sum);
}

std::string ean128(const std::string& chaine) {
  const std::size_t length = chaine.size();
  if (length == 0) return {};
  if (!std::all_of(chaine.begin(), chaine.end(),
                   [](char c) { return isDataCode(static_cast<unsigned char>(c)); })) {
    return {};
  }
  auto at = [&chaine](std::size_t k) { return static_cast<unsigned char>(chaine[k]); };

  std::string out;
  out.reserve(2 * length + 3);
  bool codeSetC = false;
  std::size_t i = 0;  // 0-based position of the next data character
  while (i < length) {
    // a. In B: enter C before a run of 4 (at the start or the last four) or 6.
    if (!codeSetC) {
      const std::size_t n = (i == 0 || length - i == 4) ? 4 : 6;
      if (numericRunAt(chaine, i, n)) {
        out += static_cast<char>(i == 0 ? kStartC : kCodeC);
        codeSetC = true;
      } else if (i == 0) {
        out += static_cast<char>(kStartB);
      }
    }
    // b. In C: FNC1, a digit pair, or back to B.
    if (codeSetC) {
      if (at(i) == kFnc1) {
        out += static_cast<char>(kFnc1);
        ++i;
      } else if (i + 1 < length && isDigit(at(i)) && isDigit(at(i + 1))) {
        out += static_cast<char>(codeOfValue((at(i) - '0') * 10 + (at(i + 1) - '0')));
        i += 2;
      } else {
        out += static_cast<char>(kCodeB);
        codeSetC = false;
      }
    }
    // c. In B: the character itself.
    if (!codeSetC) {
      out += static_cast<char>(at(i));
      ++i;
    }
  }
  out += static_cast<char>(codeOfValue(checkValue(out)));
  out += static_cast<char>(kStop);
  return out;
}

}  // namespace encoder
