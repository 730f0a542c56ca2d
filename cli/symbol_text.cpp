/*
 * Writes symbol bytes as decimal codes, hex pairs or UTF-8 at the end of a string. Each append
 * function grows the string to the most its output can need and writes through a raw pointer;
 * where the length varies, the string is then cut back to what was written.
 */
#include "cli/symbol_text.h"

#include <array>

namespace cli {
namespace {

// "0 ".."255 ": the decimal text of each code and its length, made by the
// compiler.
struct CodeTexts {
  std::array<std::array<char, 4>, 256> text{};
  std::array<unsigned char, 256> length{};
  constexpr CodeTexts() {
    for (int c = 0; c < 256; ++c) {
      int n = 0;
      if (c >= 100) text[c][n++] = static_cast<char>('0' + c / 100);
      if (c >= 10) text[c][n++] = static_cast<char>('0' + c / 10 % 10);
      text[c][n++] = static_cast<char>('0' + c % 10);
      length[c] = static_cast<unsigned char>(n);
    }
  }
};

constexpr CodeTexts kCodeTexts;

}  // namespace

char* writeCodes(std::string_view symbol, char* w, char separator) {
  // Without this, `w - 1` below would point before the start of the output.
  if (symbol.empty()) return w;
  for (char ch : symbol) {
    const auto c = static_cast<unsigned char>(ch);
    const auto& text = kCodeTexts.text[c];
    // Three bytes are copied whatever the length, then `w` moves by the real length. Code 7 copies
    // its digit and two unused bytes, and the separator overwrites the first of those.
    w[0] = text[0];
    w[1] = text[1];
    w[2] = text[2];
    w += kCodeTexts.length[c];
    *w++ = separator;
  }
  return w - 1;  // no separator after the last
}

void appendCodes(std::string_view symbol, std::string& out, char separator) {
  if (symbol.empty()) return;
  const std::size_t old = out.size();
  // Up to three digits and a separator for each code. For codes 210 and 33 that reserves 8 bytes;
  // "210 33 " fills 7, and the cut below leaves 6.
  out.resize(old + 4 * symbol.size());
  char* start = out.data();
  out.resize(static_cast<std::size_t>(writeCodes(symbol, start + old, separator) - start));
}

void appendHex(std::string_view bytes, std::string& out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t old = out.size();
  out.resize(old + 2 * bytes.size());
  char* w = out.data() + old;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    *w++ = kDigits[c >> 4];
    *w++ = kDigits[c & 15];
  }
}

void appendUtf8(std::string_view latin1, std::string& out) {
  const std::size_t old = out.size();
  // Two bytes is the most a code takes: 0xD2 becomes C3 92, while codes below 0x80 stay one byte.
  out.resize(old + 2 * latin1.size());
  char* w = out.data() + old;
  for (char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      *w++ = ch;
    } else {
      *w++ = static_cast<char>(0xC0 | (c >> 6));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
}

}  // namespace cli
