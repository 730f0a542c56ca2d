#pragma once
// The symbol strings of a PDF: text shown in a font whose name holds
// "Code128" or "Code 128", read back and judged from its glyph positions,
// and each page that has such text scanned as a printer would print it.

#include <string>
#include <string_view>
#include <vector>

#include "document_check/symbol_check.h"

namespace document_check {

// The resolution pages are rendered at for the scan.
inline constexpr int kScanDpi = 300;
// Modules of white each side of the bars that a scanner needs.
inline constexpr double kQuietZoneModules = 10;

// Appends one check for each symbol string in the PDF `bytes`, page by
// page. False with `error` when the file is no PDF poppler can open, or is
// encrypted with a password.
bool checkPdf(std::string_view bytes, SymbolJudge& judge, std::vector<SymbolCheck>& out, std::string& error);

}  // namespace document_check
