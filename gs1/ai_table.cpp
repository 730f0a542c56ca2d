#include "gs1/ai_table.h"

#include <array>
#include <cstdint>

namespace gs1 {
namespace {

// AIs of two to four digits have a slot each: 100 + 1000 + 10000 of them.
constexpr std::size_t kSlots = 11100;

int slotOf(std::string_view ai) {
  if (ai.size() < 2 || ai.size() > 4) return -1;
  int number = 0;
  for (char c : ai) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  static constexpr int kBase[] = {0, 0, 0, 100, 1100};
  return kBase[ai.size()] + number;
}

struct Index {
  std::array<std::int16_t, kSlots> entry;
  Index() {
    entry.fill(-1);
    const std::span<const AiInfo> table = aiTable();
    for (std::size_t k = 0; k < table.size(); ++k) {
      entry[static_cast<std::size_t>(slotOf(table[k].ai))] = static_cast<std::int16_t>(k);
    }
  }
};

}  // namespace

const AiInfo* findAi(std::string_view ai) {
  static const Index index;
  const int slot = slotOf(ai);
  if (slot < 0) return nullptr;
  const int k = index.entry[static_cast<std::size_t>(slot)];
  return k < 0 ? nullptr : &aiTable()[static_cast<std::size_t>(k)];
}

std::size_t maxValueLength(const AiInfo& info) {
  std::size_t sum = 0;
  for (const Component& c : info.components) sum += c.maxLength;
  return sum;
}

std::size_t minValueLength(const AiInfo& info) {
  std::size_t sum = 0;
  for (const Component& c : info.components) {
    if (!c.optional) sum += c.minLength;
  }
  return sum;
}

bool isFixedLength(const AiInfo& info) {
  for (const Component& c : info.components) {
    if (c.optional || c.minLength != c.maxLength) return false;
  }
  return true;
}

bool isPredefinedLength(std::string_view ai) {
  const AiInfo* info = findAi(ai);
  return info != nullptr && info->predefinedLength;
}

bool matchesPattern(std::string_view pattern, std::string_view ai) {
  if (pattern.size() != ai.size()) return false;
  for (std::size_t k = 0; k < ai.size(); ++k) {
    if (pattern[k] == 'n' ? (ai[k] < '0' || ai[k] > '9') : pattern[k] != ai[k]) return false;
  }
  return true;
}

}  // namespace gs1
