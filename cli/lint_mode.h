#pragma once
// How the command treats GS1's findings (--lint).

namespace cli {

enum class LintMode {
  Error,  // a finding refuses the input, as GS1's own engine does
  Warn,   // findings go to standard error; the input is still encoded
  Off,    // the catalogue's rules only
};

}  // namespace cli
