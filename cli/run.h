#pragma once
// One run of the command: the inputs read, each turned into its output.

#include "cli/options.h"
#include "output_files/standard_streams.h"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitInvalidInput = 1;
inline constexpr int kExitUsage = 2;

// `options` must have passed parseOptions. Returns the exit status.
int run(const Options& options, const output_files::StandardStreams& streams = {});

}  // namespace cli
