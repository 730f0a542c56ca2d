#pragma once
// What --check writes: one line per symbol string, as text or JSON Lines.

#include <string>

#include "document_check/file_check.h"

namespace document_check {

// "label.odt: paragraph 3, after "Lot:": (01)09501101530003(10)ABC123" or
// the problems in its place; a line saying a file has no "Code 128" text.
// Nothing for a file that could not be read: that is an error message.
void appendTextReport(const FileCheck& file, std::string& out);

// One JSON object per symbol string: file, place, before, text, hri (null
// when it does not read), problems, warnings; {"file", "symbols": 0} for a
// file without any, {"file", "error"} for one that could not be read.
void appendJsonReport(const FileCheck& file, std::string& out);

}  // namespace document_check
