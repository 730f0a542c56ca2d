// ean128-check: `ean128 --check`, started by ean128 with its options.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/check_run.h"
#include "cli/options.h"
#include "cli/run.h"
#include "output_files/standard_streams.h"

// Standard streams are guarded before the options are parsed, and their state goes on to runCheck,
// which must know whether standard output was closed. A parse error or any mode but Check ends
// with kExitUsage before a document is looked at.
int main(int argc, char** argv) {
  const output_files::StandardStreams streams = output_files::guardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cli::ParsedOptions parsed = cli::parseOptions(args);
  if (!parsed.error.empty() || parsed.options.mode != cli::Mode::Check) {
    std::fprintf(stderr, "ean128: %s\nTry 'ean128 --help' for more information.\n",
                 parsed.error.empty() ? "ean128-check takes --check and its documents" : parsed.error.c_str());
    return cli::kExitUsage;
  }
  return cli::runCheck(parsed.options, streams);
}
