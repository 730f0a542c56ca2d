#pragma once
// --read and --scan: each input to its output line.

#include <string>
#include <string_view>
#include <vector>

#include "cli/lint_mode.h"
#include "cli/options.h"
#include "reading/reading.h"

namespace cli {

class ReadRun {
 public:
  explicit ReadRun(const Options& options);

  // Appends the output for `input` to `out`, without a line end: nothing in
  // the text formats when it failed, an error object in json. `problem`
  // (cleared first) then says why; it also holds GS1's errors when json
  // shows them in a whole object. --lint decides, as for encoding, whether
  // GS1's findings are errors, warnings or not looked for.
  void handle(std::string_view input, std::string& out, std::string& problem);

  // GS1's findings of the last input that are only told, one message each.
  const std::vector<gs1::Finding>& warnings() const { return warnings_; }

 private:
  Format format_;
  bool latin1_;
  LintMode lint_;
  reading::ReadMaker maker_;
  reading::ReadLabel label_;
  std::vector<gs1::Finding> warnings_;
};

}  // namespace cli
