#include "gs1/check_digit.h"

#include <cstdint>

namespace gs1 {
namespace {

unsigned digitValue(char c) {
  const unsigned d = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
  return d < 10 ? d : 0;
}

}  // namespace

// Pairs from the right: the rightmost of each weighs 3. Batches check
// millions of keys, so no branch per digit.
char checkDigit(std::string_view digits) {
  std::uint64_t sum = 0;
  std::size_t k = digits.size();
  for (; k >= 2; k -= 2) sum += 3 * digitValue(digits[k - 1]) + digitValue(digits[k - 2]);
  if (k == 1) sum += 3 * digitValue(digits[0]);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace gs1
