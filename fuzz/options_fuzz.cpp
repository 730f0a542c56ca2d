// The command line: any arguments get an answer, never a crash. Arguments
// are the input's NUL-separated pieces. A long option refused as ambiguous
// names two candidates or more, each starting as the option was written.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t k = 0; k < size && args.size() <= 64; ++k) {
    if (data[k] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[k]);
  }
  const cli::ParsedOptions parsed = cli::parseOptions(args);
  const std::string marker = " is ambiguous: ";
  const std::size_t at = parsed.error.find(marker);
  if (parsed.error.rfind("option --", 0) == 0 && at != std::string::npos) {
    const std::string written = parsed.error.substr(7, at - 7);  // "--fo"
    std::string candidates = parsed.error.substr(at + marker.size()) + ", ";
    int count = 0;
    for (std::size_t start = 0, end; (end = candidates.find(", ", start)) != std::string::npos; start = end + 2) {
      if (candidates.compare(start, written.size(), written) != 0) std::abort();
      ++count;
    }
    if (count < 2) std::abort();
  }
  return 0;
}
