#pragma once
// Reads a symbol string back into its data string, checking it is well
// formed: start, data symbols valid in their code set, check, stop. Used by
// tests and fuzz targets as an independent oracle for the encoder.

#include <optional>
#include <string>

#include "encoder/symbol_codes.h"

namespace testsupport {

// True for the codes a symbol string may hold: 32..126, 200..207, 209..211.
constexpr bool isSymbolCode(unsigned char code) {
  using namespace encoder;
  return (code >= 32 && code <= 126) || (code >= 200 && code <= 211 && code != kStartA);
}

inline std::optional<std::string> decodeSymbols(const std::string& symbols) {
  using namespace encoder;
  if (symbols.size() < 4) return std::nullopt;
  const auto code = [&](std::size_t k) { return static_cast<unsigned char>(symbols[k]); };
  for (unsigned char c : symbols) if (!isSymbolCode(c)) return std::nullopt;
  if (code(0) != kStartB && code(0) != kStartC) return std::nullopt;
  if (code(symbols.size() - 1) != kStop) return std::nullopt;

  long long sum = valueOfCode(code(0));
  for (std::size_t p = 1; p + 2 < symbols.size(); ++p) sum += static_cast<long long>(p % 103) * valueOfCode(code(p));
  if (valueOfCode(code(symbols.size() - 2)) != sum % 103) return std::nullopt;

  bool inC = code(0) == kStartC;
  std::string data;
  for (std::size_t p = 1; p + 2 < symbols.size(); ++p) {
    const unsigned char c = code(p);
    const int v = valueOfCode(c);
    if (c == kStartB || c == kStartC || c == kStop) return std::nullopt;
    if (c == kFnc1) {
      data += static_cast<char>(kFnc1);
    } else if (inC) {
      if (v == 100) inC = false;
      else if (v <= 99) data += std::to_string(100 + v).substr(1);
      else return std::nullopt;
    } else {
      if (v == 99) inC = true;
      else if (v <= 94 || c == kShift) data += static_cast<char>(c);
      else return std::nullopt;
    }
  }
  return data;
}

}  // namespace testsupport
