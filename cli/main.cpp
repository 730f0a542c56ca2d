// ean128: the encoder of the window as a command, for batches and scripts.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"
#include "output_files/standard_streams.h"

namespace {

int say(const std::string& text, std::FILE* to) {
  std::fwrite(text.data(), 1, text.size(), to);
  return std::fflush(to) == 0 ? cli::kExitOk : cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const cli::StandardStreams streams = cli::guardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cli::ParsedOptions parsed = cli::parseOptions(args);
  if (!parsed.error.empty()) {
    say("ean128: " + parsed.error + "\nTry 'ean128 --help' for more information.\n", stderr);
    return cli::kExitUsage;
  }
  for (const std::string& notice : parsed.notices) say("ean128: " + notice + "\n", stderr);
  if (parsed.options.help) return say(cli::helpText(), stdout);
  if (parsed.options.version) return say(cli::versionText(), stdout);
  return cli::run(parsed.options, streams);
}
