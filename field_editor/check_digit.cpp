/*
 * Weights digits 3 and 1 alternately from the right to get a mod-10 check digit.
 */
#include "field_editor/check_digit.h"

#include <cstdint>

namespace field_editor {

char gs1CheckDigit(std::string_view value) {
  std::uint64_t sum = 0;
  bool weighsThree = true;  // the rightmost character weighs 3
  for (auto it = value.rbegin(); it != value.rend(); ++it, weighsThree = !weighsThree) {
    const unsigned char c = static_cast<unsigned char>(*it);
    const unsigned digit = (c >= '0' && c <= '9') ? c - '0' : 0;
    sum += weighsThree ? 3 * digit : digit;
  }
  // "123" sums to 9+2+3 = 14, giving '6'; the outer % 10 turns 10 into 0.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace field_editor
