#pragma once
// The human-readable text of element strings, for output and for reading
// back. The data string itself is gs1::composeDataString's.

#include <string>
#include <vector>

#include "gs1/element.h"

namespace reading {

// "(01)09501101530003(10)ABC123"; with `escaped`, parentheses and backslashes
// in values are escaped so the text reads back as the same input.
void composeHri(const std::vector<gs1::Element>& elements, bool escaped, std::string& out);

}  // namespace reading
