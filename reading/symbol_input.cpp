/*
 * Turns a symbol string given as UTF-8, raw bytes or decimal words into one byte per symbol code.
 * symbolCodesOf picks the decoder from the form; the two that can fail stop at the first bad
 * element and describe it in one line. They fill codes as they go, so after a false return it may
 * hold a partial result that callers must not use.
 */
#include "reading/symbol_input.h"

#include <cctype>
#include <charconv>

namespace reading {
namespace {

std::string pastLatin1(std::size_t k, const unsigned char* bytes, std::size_t left) {
  const unsigned char c = bytes[0];
  if (c >= 0xC4 && c <= 0xDF && left > 1 && (bytes[1] & 0xC0) == 0x80) {
    // C4 80 gives (4 << 6) | 0 = 0x100. Lead bytes C4 to DF span 0x100 to 0x7FF, three hex digits
    // each, so the single 0 after U+ makes four.
    const int point = ((c & 0x1F) << 6) | (bytes[1] & 0x3F);
    char hex[8];
    const auto end = std::to_chars(hex, hex + sizeof hex, point, 16).ptr;
    std::string name(hex, end);
    for (char& h : name) h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
    return "byte " + std::to_string(k + 1) + ": U+0" + name + " is past U+00FF, so no symbol character";
  }
  if (c >= 0xE0 && c <= 0xF4) return "byte " + std::to_string(k + 1) + ": a character past U+00FF, so no symbol character";
  return "byte " + std::to_string(k + 1) + " is not UTF-8; raw 8-bit symbol strings need --latin1";
}

// Only C2 and C3 lead to Latin-1 in two bytes; anything else past ASCII
// is not a symbol character.
bool fromUtf8(std::string_view text, std::string& codes, std::string& error) {
  // One or two input bytes yield one output byte, so this size covers every write through w; the
  // unused tail is cut at the end.
  codes.resize(text.size());
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  char* w = codes.data();
  for (std::size_t k = 0; k < n; ++k) {
    const unsigned char c = in[k];
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
      // Runs of ASCII are most of a symbol string.
      while (k + 1 < n && in[k + 1] < 0x80) *w++ = static_cast<char>(in[++k]);
    } else if ((c == 0xC2 || c == 0xC3) && k + 1 < n && (in[k + 1] & 0xC0) == 0x80) {
      *w++ = static_cast<char>(((c & 0x03) << 6) | (in[k + 1] & 0x3F));
      // Steps over the continuation byte: C3 A9 has become (3 << 6) | 0x29 = E9.
      ++k;
    } else {
      error = pastLatin1(k, in + k, n - k);
      return false;
    }
  }
  codes.resize(static_cast<std::size_t>(w - codes.data()));
  return true;
}

// A line end is not a blank, so it stays in its word and makes that word fail.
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
    const auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole word must be consumed: "12a" stops at the a, "256" is out of range, and "+5" fails
    // because from_chars takes no plus sign.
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

}  // namespace reading
