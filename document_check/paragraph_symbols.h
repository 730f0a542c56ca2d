#pragma once
// The symbol strings of a word-processor document: consecutive runs of a
// paragraph in the "Code 128" font joined, as the eye sees them, then judged.

#include <vector>

#include "document_check/document_text.h"
#include "document_check/symbol_check.h"

namespace document_check {

// Appends one check for each symbol string in `text`, in document order.
void checkParagraphs(const DocumentText& text, SymbolJudge& judge, std::vector<SymbolCheck>& out);

// The last `count` characters of `text` before a symbol, trimmed, for a
// person to find it: "Lot 42: ".
std::string textBefore(std::u32string_view text, std::size_t count = 30);

}  // namespace document_check
