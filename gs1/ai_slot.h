#pragma once
// AIs of two to four digits have a slot each in an index: 100 + 1000 +
// 10000 of them. GS1's table and the command's catalogue index share it.

#include <cstddef>
#include <string_view>

namespace gs1 {

inline constexpr std::size_t kAiSlots = 11100;

// -1 for anything that cannot be an AI.
constexpr int aiSlot(std::string_view ai) {
  const std::size_t n = ai.size();
  if (n < 2 || n > 4) return -1;
  // Unsigned: a byte below '0' wraps above 9 too.
  const unsigned a = static_cast<unsigned char>(ai[0]) - unsigned{'0'};
  const unsigned b = static_cast<unsigned char>(ai[1]) - unsigned{'0'};
  if ((a > 9) | (b > 9)) return -1;
  if (n == 2) return static_cast<int>(a * 10 + b);
  const unsigned c = static_cast<unsigned char>(ai[2]) - unsigned{'0'};
  if (c > 9) return -1;
  if (n == 3) return static_cast<int>(100 + a * 100 + b * 10 + c);
  const unsigned d = static_cast<unsigned char>(ai[3]) - unsigned{'0'};
  if (d > 9) return -1;
  return static_cast<int>(1100 + a * 1000 + b * 100 + c * 10 + d);
}

struct AiInfo;

// The entry in `slot`, nullptr if none (or slot -1).
const AiInfo* aiAtSlot(int slot);

}  // namespace gs1
