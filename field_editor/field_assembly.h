#pragma once
// The field string that OK builds: the AI text, the value, its check digit
// when asked for, and the FNC1 marker after a shortened variable value.

#include <cstdint>
#include <string>
#include <string_view>

namespace field_editor {

// Appends the GS1 mod-10 check digit of `value` (ChecksumAppend).
void checksumAppend(std::string& value);

// Appends the FNC1 marker when the value is variable and shorter than the
// numeric length, check digit included.
void fnc1Append(std::string& value, std::int64_t numericLength, bool variable);

struct FieldInputs {
  std::string_view aiText;
  std::string_view lengthText;
  std::string_view valueText;
  bool variable = false;    // Option2
  bool checkDigit = false;  // Check1
};

// Built beside the value box, so no maximum length can cut the check digit
// or the marker off.
std::string fieldString(const FieldInputs& in);

}  // namespace field_editor
