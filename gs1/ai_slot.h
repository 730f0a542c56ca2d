#pragma once
// AIs of two to four digits have a slot each in the table's index:
// 100 + 1000 + 10000 of them. Internal to gs1/.

#include <cstddef>
#include <string_view>

namespace gs1 {

inline constexpr std::size_t kAiSlots = 11100;

// -1 for anything that cannot be an AI.
constexpr int aiSlot(std::string_view ai) {
  if (ai.size() < 2 || ai.size() > 4) return -1;
  int number = 0;
  for (char c : ai) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  constexpr int kBase[] = {0, 0, 0, 100, 1100};
  return kBase[ai.size()] + number;
}

struct AiInfo;

// The entry in `slot`, nullptr if none (or slot -1).
const AiInfo* aiAtSlot(int slot);

}  // namespace gs1
