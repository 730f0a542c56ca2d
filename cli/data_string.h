#pragma once
// Joining element strings into the encoder's data string and into the
// human-readable text.

#include <string>
#include <string_view>
#include <vector>

#include "cli/element_rules.h"

namespace cli {

// GS1's predefined-length AIs, known by their first two digits; they need no
// FNC1 after them. All others take one unless they come last.
bool isPredefinedLength(std::string_view ai);

// FNC1, then each AI and value, with FNC1 after every element string that is
// not of predefined length, the last excepted.
void composeDataString(const std::vector<ElementString>& elements, std::string& out);

// "(01)09501101530003(10)ABC123"; with `escaped`, parentheses and backslashes
// in values are escaped so the text reads back as the same input.
void composeHri(const std::vector<ElementString>& elements, bool escaped, std::string& out);

}  // namespace cli
