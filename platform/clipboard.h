#pragma once
// Putting the program's text on the system clipboard.

#include <functional>
#include <string>

namespace platform {

// Clears the clipboard, then puts `codes` on it as plain text (each code as
// its Latin-1 character). Returns false when the clipboard could not be
// taken; the clipboard is then left as it was found.
bool copyToClipboard(const std::string& codes);

// Offers `codes` as the primary selection, where the platform has one (X11:
// what a middle click pastes). Nothing elsewhere.
void offerSelection(const std::string& codes);

// What the window calls to copy; tests put their own in.
using ClipboardWriter = std::function<bool(const std::string& codes)>;

}  // namespace platform
