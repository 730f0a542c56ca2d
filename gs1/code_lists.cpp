#include "gs1/code_lists.h"

#include <algorithm>

namespace gs1 {

bool isListed(std::span<const std::string_view> sortedCodes, std::string_view code) {
  return std::binary_search(sortedCodes.begin(), sortedCodes.end(), code);
}

}  // namespace gs1
