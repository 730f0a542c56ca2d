#pragma once
// The documents' text is Unicode; a symbol string is 8-bit codes. These turn
// one into the other and name the characters that are no symbol character.

#include <cstddef>
#include <string>
#include <string_view>

namespace document_check {

// UTF-8 -> code points; a malformed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(char32_t c, std::string& out);
std::string encodeUtf8(std::u32string_view text);

// The characters the "Code 128" font has bars for: U+0020..U+007E and
// U+00C8..U+00D3 (codes 32..126 and 200..211).
bool isSymbolCharacter(char32_t c);

// What a character that is no symbol character probably was before a word
// processor or a paste changed it: ” was ", a no-break space was a space.
struct Likely {
  std::string_view name;      // "right double quotation mark"
  std::string_view original;  // the symbol characters it stands for; empty when unknown
};
Likely likelyOriginal(char32_t c);

// "characters 11 to 13 ("*ÍA")" or "character 12 ("”")": a piece of a run
// from its position (from 1), for a message.
std::string describePiece(std::size_t first, std::u32string_view piece);

// "U+201D (right double quotation mark ”)": how a message names `c`.
std::string describeCharacter(char32_t c);

}  // namespace document_check
