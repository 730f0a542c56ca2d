#include "gs1/check_digit.h"

#include <cstdint>

namespace gs1 {

char checkDigit(std::string_view digits) {
  std::uint64_t sum = 0;
  bool weighsThree = true;  // the rightmost character weighs 3
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, weighsThree = !weighsThree) {
    const unsigned char c = static_cast<unsigned char>(*it);
    const unsigned digit = (c >= '0' && c <= '9') ? c - '0' : 0;
    sum += weighsThree ? 3 * digit : digit;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace gs1
