#pragma once
// --read and --scan: each input to its output line.

#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/reading.h"

namespace cli {

class ReadRun {
 public:
  explicit ReadRun(const Options& options);

  // Appends the output for `input` to `out`, without a line end: nothing in
  // the text formats when it failed, an error object in json. `problem`
  // then says why; it also holds GS1's errors when json shows them in a
  // whole object. `warning`: GS1's warnings. Both are cleared first.
  void handle(std::string_view input, std::string& out, std::string& problem, std::string& warning);

 private:
  Format format_;
  bool latin1_;
  ReadMaker maker_;
  ReadLabel label_;
};

}  // namespace cli
