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

}  // namespace encoder
