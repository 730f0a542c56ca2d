#pragma once
// Symbol strings in the forms the command writes them: UTF-8 of the Latin-1
// characters (the clipboard's text), raw 8-bit bytes, or decimal codes.

#include <string>
#include <string_view>

namespace reading {

enum class SymbolForm { Utf8, Latin1, Codes };

// `text` -> the 8-bit codes of the symbol string. False with a one-line
// `error` when `text` is not in `form`: a byte that is not UTF-8, a character
// past U+00FF, a word that is not a code from 0 to 255. Whether the codes
// make a symbol is the reader's question.
bool symbolCodesOf(std::string_view text, SymbolForm form, std::string& codes, std::string& error);

}  // namespace reading
