#pragma once
// The human-readable form of GS1 element strings, "(01)09501101530003(10)ABC",
// split into AI and value pairs, and written back.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// One "(AI)value" as typed: the value with its escapes undone.
struct TypedElement {
  std::string ai;
  std::string value;
};

// Splits `text` into its element strings. In a value, "\(" and "\)" stand for
// a parenthesis and "\\" for a backslash; any other backslash is an error, as
// is an unescaped parenthesis that does not open an AI. Returns false with a
// one-line `error` (naming the character position, from 1) when the text is
// not well formed; `out` is then unspecified.
bool splitElementStrings(std::string_view text, std::vector<TypedElement>& out, std::string& error);

// Appends `value` with "(", ")" and "\" escaped as splitElementStrings reads them.
void appendEscaped(std::string_view value, std::string& out);

// An AI for a message: itself up to kShownAiDigits digits; a longer one cut,
// with its size: "12345678... (1000000 digits)".
inline constexpr std::size_t kShownAiDigits = 16;
std::string shownAi(std::string_view ai);

}  // namespace reading
