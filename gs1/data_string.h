#pragma once
// Data strings (FNC1 = code 207 first, FNC1 separators) to element strings
// and back, and the human-readable form.

#include <string>
#include <string_view>
#include <vector>

#include "gs1/element.h"
#include "gs1/finding.h"

namespace gs1 {

inline constexpr char kFnc1 = static_cast<char>(207);

// Splits `data` into element strings by the AI table. False, with a finding
// saying why, when it cannot be split: no leading FNC1, or no AI of the
// dictionary where one must start. Soft faults are findings and parsing goes
// on: a missing FNC1 after an AI that needs one (fixed length outside the
// predefined table, or a variable value at its maximum), a stray FNC1.
// `out` is replaced, its strings' buffers reused: a batch allocates little.
bool parseDataString(std::string_view data, std::vector<Element>& out, std::vector<Finding>& findings);

// FNC1, then each AI and value, with FNC1 after every element string whose
// AI is not of predefined length, the last excepted. A value that does not
// have its AI's predefined length gets an FNC1 too, so that it still reads
// back as given.
void composeDataString(const std::vector<Element>& elements, std::string& out);

// "(01)09501101530003(10)ABC", values as they are.
void composeHri(const std::vector<Element>& elements, std::string& out);

}  // namespace gs1
