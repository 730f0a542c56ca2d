#pragma once
// What code-ean128 makes of its command line. The window takes no arguments:
// --help and --version answer as desktop programs do, and everything else,
// the toolkit's own options included, is left unread.

#include <string>

namespace app {

enum class Request { Window, Help, Version };

// The first --help or --version decides; anything else opens the window.
Request readCommandLine(int argc, const char* const* argv);

std::string usageText();
std::string versionText();
// Where no window can be shown: one line, then the program ends.
std::string noDisplayText();

}  // namespace app
