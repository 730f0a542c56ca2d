#pragma once
// Bar/space widths of the 107 Code 128 symbol characters: the single table
// from which the bar-code font and every image are drawn.

#include <string_view>

namespace encoder {

// Widths in modules, bar first, alternating bar and space. Every character
// spans 11 modules; the stop (value 106) carries its final bar: 13 modules.
std::string_view barPattern(int value);

// Total modules of a pattern (11, or 13 for the stop).
int moduleCount(int value);

// The "Code 128" font draws a module 1/32 em wide, so a symbol character's
// advance is 11/32 em: the font is made with it, and documents are checked
// against it.
inline constexpr int kFontModulesPerEm = 32;

}  // namespace encoder
