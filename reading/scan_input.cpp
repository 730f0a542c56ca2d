/*
 * Turns scanner text into a data string that starts with FNC1 and has FNC1 in place of separators.
 * A symbology identifier, if present, is checked and skipped first; then one loop takes a
 * separator or a single character at each position. Data and warning are cleared at the start of a
 * call, while the error is written only on failure.
 */
#include "reading/scan_input.h"

#include "encoder/symbol_codes.h"

namespace reading {
namespace {

constexpr char kGs = 29;

bool isGs1Identifier(std::string_view id) {
  return id == "]C1" || id == "]e0" || id == "]d2" || id == "]Q3" || id == "]J1";
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  // `at` must not lie past the end of the text, or the unsigned subtraction wraps.
  if (word.empty() || text.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (lower(text[at + k]) != lower(word[k])) return false;
  }
  return true;
}

// Length of the separator at `at`, 0 when there is none.
std::size_t separatorAt(std::string_view text, std::size_t at, std::string_view gsText) {
  if (text[at] == kGs) return 1;
  if (startsWithNoCase(text, at, "\\x1d")) return 4;
  if (startsWithNoCase(text, at, gsText)) return gsText.size();
  return 0;
}

}  // namespace

bool dataStringOfScan(std::string_view text, std::string_view gsText, std::string& data,
                      std::optional<gs1::Finding>& warning, std::string& error) {
  data.clear();
  warning.reset();
  std::size_t k = 0;
  if (!text.empty() && text[0] == ']') {
    // Shorter text gives a shorter id, which matches no identifier and is refused below.
    const std::string_view id = text.substr(0, 3);
    if (id == "]C0") {
      error = "symbology identifier ]C0: Code 128 without FNC1, not GS1-128";
      return false;
    }
    if (!isGs1Identifier(id)) {
      error = "symbology identifier " + std::string(id) + " is not GS1's (]C1, ]e0, ]d2, ]Q3 or ]J1)";
      return false;
    }
    k = 3;
  }
  // This has to come before the separator test, which reads the character at k.
  if (k == text.size()) {
    error = "no element strings in the scanner data";
    return false;
  }
  // The identifier stands for the leading FNC1; GS1 data never starts with GS.
  if (separatorAt(text, k, gsText) != 0) {
    error = "byte " + std::to_string(k + 1) + ": a separator before any element string";
    return false;
  }
  data += static_cast<char>(encoder::kFnc1);
  while (k < text.size()) {
    const std::size_t gs = separatorAt(text, k, gsText);
    if (gs != 0) {
      k += gs;
      // Receiving systems take a GS at the very end as nothing more.
      if (k == text.size()) {
        // k is already past the separator, so this is its first byte counted from 1: in 10 bytes
        // ending with byte 29, 10 - 1 + 1 = 10.
        warning = gs1::Finding{"", k - gs + 1, "the scanner data ends with a separator; it is left out", true};
        break;
      }
      data += static_cast<char>(encoder::kFnc1);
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

}  // namespace reading
