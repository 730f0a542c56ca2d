#pragma once
// --check is the program ean128-check, installed beside the modules: its
// libraries (poppler, zbar, libzip) would slow every other run's start.

#include "cli/options.h"

namespace cli {

// Replaces this process by ean128-check with the same options; returns only
// when it cannot be started, with the exit status after saying why.
int launchCheck(const Options& options);

}  // namespace cli
