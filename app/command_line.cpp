/*
 * Turns the arguments into one Request and builds the texts main prints for the other outcomes;
 * nothing here prints or exits.
 */
#include "app/command_line.h"

#include <string_view>

#ifndef EAN128_VERSION
// Used only when the build defines no version; a definition must be a string, since versionText
// appends it.
#define EAN128_VERSION "unknown"
#endif

namespace app {

Request readCommandLine(int argc, const char* const* argv) {
  // Starts past the program name; a null entry ends the scan early.
  for (int k = 1; k < argc && argv[k] != nullptr; ++k) {
    const std::string_view argument(argv[k]);
    // Only exact matches count, and the first wins: "-x --version --help" gives Version.
    if (argument == "--help") return Request::Help;
    if (argument == "--version") return Request::Version;
  }
  return Request::Window;
}

std::string usageText() {
  return "Usage: code-ean128\n"
         "Opens the Code EAN128 window, which composes GS1-128 bar codes for the\n"
         "\"Code 128\" font. It takes no arguments; others are ignored.\n"
         "\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "The command ean128 does the same job without a window.\n";
}

std::string versionText() {
  return std::string("code-ean128 (Code EAN128) ") + EAN128_VERSION + "\n" +
         "Copyright (C) 2026 The Code EAN128 Authors.\n"
         "License MIT: <https://opensource.org/licenses/MIT>; the Code 128 font: SIL OFL 1.1.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string noDisplayText() { return "code-ean128: no display to show the window on\n"; }

}  // namespace app
