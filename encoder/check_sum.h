#pragma once
// The modulo-103 check of a Code 128 symbol string, for whatever writes or
// reads one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "encoder/symbol_codes.h"

namespace encoder {

// valueOfCode for every byte, so the sum takes each term's value from one
// lookup instead of a comparison.
inline constexpr std::array<std::uint8_t, 256> kValueOfCode = [] {
  std::array<std::uint8_t, 256> values{};
  for (int code = 0; code < 256; ++code) {
    const int value = valueOfCode(static_cast<unsigned char>(code));
    values[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(value >= 0 && value < 256 ? value : 0);
  }
  return values;
}();

// Check value (0..102) of `symbols`, the start character up to the last data
// symbol: the start's value plus each later symbol's value times its
// position, the start being position 0. As p x v and (p mod 103) x v agree
// modulo 103, positions weigh modulo 103 and the sum is reduced every 103
// symbols: no term or sum can overflow at any length.
// `look(code)` sees every code after the start as the sum takes it, so
// that a reader checks the codes in the same pass.
template <typename Look>
int checkValueOf(std::string_view symbols, Look look) {
  const auto* code = reinterpret_cast<const unsigned char*>(symbols.data());
  const std::size_t size = symbols.size();
  std::uint32_t sum = 0;  // below 103 + 102 x 106 x 103 between reductions
  for (std::size_t base = 0; base < size; base += 103) {
    const std::size_t count = size - base < 103 ? size - base : 103;
    // The weight of position base + k is k; the start's own value counts once.
    for (std::size_t k = base == 0 ? 1 : 0; k < count; ++k) {
      look(code[base + k]);
      sum += static_cast<std::uint32_t>(k) * kValueOfCode[code[base + k]];
    }
    sum %= 103;
  }
  if (size > 0) sum += kValueOfCode[code[0]];
  return static_cast<int>(sum % 103);
}

inline int checkValueOf(std::string_view symbols) {
  return checkValueOf(symbols, [](unsigned char) {});
}

}  // namespace encoder
