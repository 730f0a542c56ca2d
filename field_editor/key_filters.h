#pragma once
// The key filters of the three text boxes, on Unicode code points: the boxes
// hold 8-bit codes, so a character beyond Latin-1 never enters a box.

#include <string>
#include <string_view>

namespace field_editor {

inline constexpr char32_t kBackspace = 8;

// CoAI and COlg: the digits 0 to 9 and backspace.
bool digitFilter(char32_t typed);

// COvaleur: backspace always; while digitsOnly (Check2) the digits alone,
// otherwise every character with an 8-bit code.
bool valueFilter(char32_t typed, bool digitsOnly);

// What of a pasted or dropped text enters a box: the characters that would
// enter if they were typed one by one. Control characters (backspace among
// them) are keys, not text, and never enter a one-line box.
std::u32string keptOfInserted(std::u32string_view inserted, bool digitsOnly);

}  // namespace field_editor
