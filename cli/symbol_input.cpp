/*
 * Turns the text given for a symbol into one byte per symbol code, read by `form` as UTF-8, as
 * decimal words or as raw 8-bit bytes taken unchanged. Both parsers clear `codes`, stop at the
 * first fault and name its place counted from 1. After a false result `codes` still holds what
 * came before the fault, so the result has to be checked before the codes are used.
 */
#include "cli/symbol_input.h"

#include <cctype>
#include <charconv>

namespace cli {
namespace {

bool fromUtf8(std::string_view text, std::string& codes, std::string& error) {
  codes.clear();
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (c < 0x80) {
      codes += static_cast<char>(c);
      continue;
    }
    // Two bytes reach U+0080..U+07FF; only C2 and C3 lead to Latin-1.
    const bool continued = k + 1 < text.size() && (static_cast<unsigned char>(text[k + 1]) & 0xC0) == 0x80;
    if (c >= 0xC2 && c <= 0xDF && continued) {
      // C3 92 gives (3 << 6) | 0x12 = 0xD2, code 210; C4 80 gives 0x100 and is refused below.
      const int point = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[k + 1]) & 0x3F);
      if (point > 0xFF) {
        char name[8];
        const auto end = std::to_chars(name, name + sizeof name, point, 16).ptr;
        std::string hex(name, end);
        for (char& h : hex) h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
        // The point lies between 0x100 and 0x7FF here, always three hex digits, so one zero fills
        // it up to four.
        error = "byte " + std::to_string(k + 1) + ": U+0" + hex + " is past U+00FF, so no symbol character";
        return false;
      }
      codes += static_cast<char>(point);
      // Steps over the continuation byte; the loop's own increment steps over the lead byte.
      ++k;
      continue;
    }
    error = "byte " + std::to_string(k + 1) +
            (c >= 0xE0 && c <= 0xF4 ? ": a character past U+00FF, so no symbol character"
                                    : " is not UTF-8; raw 8-bit symbol strings need --latin1");
    return false;
  }
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool fromDecimal(std::string_view text, std::string& codes, std::string& error) {
  codes.clear();
  std::size_t k = 0;
  int word = 0;
  while (k < text.size()) {
    if (isBlank(text[k])) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < text.size() && !isBlank(text[end])) ++end;
    const std::string_view token = text.substr(k, end - k);
    ++word;
    int value = -1;
    // from_chars stops at the first character that is no digit, so "12x" fails by `stop`, "999" by
    // the range and a number too large for int by `ec`.
    const auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || stop != token.data() + token.size() || value < 0 || value > 255) {
      const std::string shown = token.size() > 20 ? std::string(token.substr(0, 20)) + "..." : std::string(token);
      error = "word " + std::to_string(word) + " (\"" + shown + "\") is not a code from 0 to 255";
      return false;
    }
    codes += static_cast<char>(value);
    k = end;
  }
  return true;
}

}  // namespace

bool symbolCodesOf(std::string_view text, SymbolForm form, std::string& codes, std::string& error) {
  switch (form) {
    case SymbolForm::Utf8: return fromUtf8(text, codes, error);
    case SymbolForm::Codes: return fromDecimal(text, codes, error);
    case SymbolForm::Latin1: break;
  }
  codes.assign(text);
  return true;
}

}  // namespace cli
