#pragma once
// How the command treats GS1's findings (--lint).

#include <string>
#include <vector>

#include "gs1/finding.h"

namespace cli {

enum class LintMode {
  Error,  // a finding refuses the input, as GS1's own engine does
  Warn,   // findings go to standard error; the input is still encoded
  Off,    // the catalogue's rules only
};

// GS1's findings as --lint sorts them, encoding and reading alike.
// Errors: with Error, the findings that are not warnings; their text, empty
// when there are none.
std::string findingErrors(LintMode lint, const std::vector<gs1::Finding>& findings);
// Told on standard error: the warnings, and with Warn every finding.
std::vector<gs1::Finding> toldFindings(LintMode lint, const std::vector<gs1::Finding>& findings);

}  // namespace cli
