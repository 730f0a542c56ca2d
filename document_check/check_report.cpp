/*
 * Turns one FileCheck into lines appended to `out`, which keeps what it already holds. Both
 * writers take the cases in the same order: a file error first, then a file without symbols, then
 * one line for each symbol.
 */
#include "document_check/check_report.h"

#include <nlohmann/json.hpp>

namespace document_check {
namespace {

using Json = nlohmann::ordered_json;

void line(const Json& object, std::string& out) {
  // An indent of -1 keeps the object on one line. Bytes that are not valid UTF-8 become U+FFFD,
  // where the library's default handler would throw.
  out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
  out += '\n';
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  // The separator goes in once `text` holds something: "a" and "b" give "a; b", and a single part
  // stays as it is.
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

void appendTextReport(const FileCheck& file, std::string& out) {
  if (!file.error.empty()) return;
  if (file.symbols.empty()) {
    out += file.file + ": no text in the \"Code 128\" font\n";
    return;
  }
  for (const SymbolCheck& s : file.symbols) {
    out += file.file + ": " + s.place;
    if (!s.before.empty()) out += ", after \"" + s.before + "\"";
    out += ": ";
    out += s.problems.empty() ? s.hri : joined(s.problems);
    if (!s.warnings.empty()) out += " (warning: " + joined(s.warnings) + ")";
    out += '\n';
  }
}

void appendJsonReport(const FileCheck& file, std::string& out) {
  if (!file.error.empty()) {
    line({{"file", file.file}, {"error", file.error}}, out);
    return;
  }
  if (file.symbols.empty()) {
    line({{"file", file.file}, {"symbols", 0}}, out);
    return;
  }
  for (const SymbolCheck& s : file.symbols) {
    line({{"file", file.file},
          {"place", s.place},
          {"before", s.before},
          {"text", s.text},
          {"hri", s.problems.empty() ? Json(s.hri) : Json(nullptr)},
          {"problems", s.problems},
          {"warnings", s.warnings}},
         out);
  }
}

}  // namespace document_check
