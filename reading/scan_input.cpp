#include "reading/scan_input.h"

#include "encoder/symbol_codes.h"

namespace cli {
namespace {

constexpr char kGs = 29;

bool isGs1Identifier(std::string_view id) { return id == "]C1" || id == "]d2" || id == "]Q3" || id == "]e0"; }

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const char c = text[at + k];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != word[k]) return false;
  }
  return true;
}

// Length of the separator at `at`, 0 when there is none.
std::size_t separatorAt(std::string_view text, std::size_t at) {
  if (text[at] == kGs) return 1;
  if (startsWithNoCase(text, at, "\\x1d")) return 4;
  if (startsWithNoCase(text, at, "<gs>")) return 4;
  return 0;
}

}  // namespace

bool dataStringOfScan(std::string_view text, std::string& data, std::string& error) {
  data.clear();
  std::size_t k = 0;
  if (!text.empty() && text[0] == ']') {
    const std::string_view id = text.substr(0, 3);
    if (id == "]C0") {
      error = "symbology identifier ]C0: Code 128 without FNC1, not GS1-128";
      return false;
    }
    if (!isGs1Identifier(id)) {
      error = "symbology identifier " + std::string(id) + " is not GS1's (]C1, ]d2, ]Q3 or ]e0)";
      return false;
    }
    k = 3;
  }
  // The identifier stands for the leading FNC1; a GS straight after it is
  // the same FNC1 as some scanners send it.
  if (k < text.size()) k += separatorAt(text, k);
  if (k == text.size()) {
    error = "no element strings in the scanner data";
    return false;
  }
  data += static_cast<char>(encoder::kFnc1);
  while (k < text.size()) {
    const std::size_t gs = separatorAt(text, k);
    if (gs != 0) {
      data += static_cast<char>(encoder::kFnc1);
      k += gs;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[k]);
    if (c < 32 || c > 126) {
      error = "byte " + std::to_string(k + 1) + " (code " + std::to_string(c) + ") cannot stand in GS1 data";
      return false;
    }
    data += static_cast<char>(c);
    ++k;
  }
  return true;
}

}  // namespace cli
