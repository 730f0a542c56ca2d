#pragma once
// --check: one file read, whatever its format, into its symbol strings.

#include <cstddef>
#include <string>
#include <vector>

#include "document_check/symbol_check.h"

namespace document_check {

// A document larger than this is refused unread.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

enum class FileKind { Odf, Docx, Pdf, Unknown };

// What the bytes are: PDF by its header, a zip by what it holds (an ODF
// text's content.xml, a Word document's word/document.xml), XML as flat ODF.
FileKind kindOf(std::string_view bytes);

struct FileCheck {
  std::string file;
  std::string error;  // why the file could not be read; empty when it was
  std::vector<SymbolCheck> symbols;

  bool clean() const;
};

// Reads `path` (a regular file, at most kMaxFileBytes) and checks every
// symbol string in it.
FileCheck checkFile(const std::string& path, SymbolJudge& judge);

// The same for a document already in memory (the fuzz target's way in).
bool checkBytes(std::string_view bytes, SymbolJudge& judge, std::vector<SymbolCheck>& out, std::string& error);

}  // namespace document_check
