/*
 * Looks a code up by binary search, which finds it only while the list is sorted bytewise.
 */
#include "gs1/code_lists.h"

namespace gs1 {

bool CodeList::contains(std::string_view code) const {
  std::size_t low = 0;
  std::size_t high = size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if ((*this)[middle] < code) low = middle + 1;
    else high = middle;
  }
  return low < size() && (*this)[low] == code;
}

}  // namespace gs1
