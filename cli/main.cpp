// ean128: the encoder of the window as a command, for batches and scripts.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"
#include "output_files/standard_streams.h"

namespace {

// A write that fails is said on standard error, as for every other output.
int say(const std::string& text, std::FILE* to) {
  // Cleared first, so that an error number left by an earlier call is not given as the cause; a
  // failure that sets none is told as EIO.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), to) == text.size();
  // The flush brings out a failure that fwrite can hide while the text is still in the buffer,
  // such as a full disk.
  if (std::fflush(to) == 0 && written && std::ferror(to) == 0) return cli::kExitOk;
  const int error = errno != 0 ? errno : EIO;
  // When standard error itself fails there is nowhere left to say so, and just the exit status
  // tells it.
  if (to != stderr) {
    const std::string line = std::string("ean128: cannot write to standard output: ") + std::strerror(error) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  return cli::kExitInvalidInput;
}

}  // namespace

int main(int argc, char** argv) {
  const output_files::StandardStreams streams = output_files::guardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const cli::ParsedOptions parsed = cli::parseOptions(args);
  if (!parsed.error.empty()) {
    say("ean128: " + parsed.error + "\nTry 'ean128 --help' for more information.\n", stderr);
    return cli::kExitUsage;
  }
  for (const std::string& notice : parsed.notices) say("ean128: " + notice + "\n", stderr);
  if (parsed.options.help || parsed.options.version) {
    // Checked before writing, so that the failure is told as EBADF; other runs get `streams`
    // handed on.
    if (streams.outputClosed) {
      say(std::string("ean128: cannot write to standard output: ") + std::strerror(EBADF) + "\n", stderr);
      return cli::kExitInvalidInput;
    }
    return say(parsed.options.help ? cli::helpText() : cli::versionText(), stdout);
  }
  return cli::run(parsed.options, streams);
}
