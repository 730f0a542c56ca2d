#pragma once
// --check: each document's bar codes read back and judged, a line each.

#include "cli/options.h"
#include "output_files/standard_streams.h"

namespace cli {

// 0 when every symbol string of every file is whole and clean, 1 when any
// is not, 2 when a file could not be read (the others are still checked).
int runCheck(const Options& options, const output_files::StandardStreams& streams);

}  // namespace cli
