#pragma once
// GS1's findings of one input as the command tells them. One hostile line
// can hold hundreds of thousands (an FNC1 in every place): the first
// kShownFindings are told, then how many more there are.

#include <cstddef>
#include <string>
#include <vector>

#include "gs1/finding.h"

namespace cli {

inline constexpr std::size_t kShownFindings = 20;

// "(17) position 3: ...; (21): ...; and 12 more" for the findings that are
// errors, or for the warnings.
std::string describeFindings(const std::vector<gs1::Finding>& findings, bool warnings);

// One line for each warning, "warning: (17) position 3: ...", then
// "and 12 more warnings" past kShownFindings.
std::vector<std::string> warningLines(const std::vector<gs1::Finding>& warnings);

}  // namespace cli
