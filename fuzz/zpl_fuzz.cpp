// Any data the encoder takes: its ZPL ^BC data holds no ZPL command
// character, and read back by ZPL's rules it spells our symbol's values
// (start to the last data character; the printer adds check and stop).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/zpl_label.h"
#include "encoder/ean128.h"
#include "encoder/symbol_codes.h"

namespace {

// Takes 0-9 and upper-case A-F only: 'F' gives 15, but 'f' would give 47.
int hexDigit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// ZPL's no-mode ^BC field data back to symbol values; empty when malformed.
std::vector<int> readBack(const std::string& field, bool hex) {
  // Escapes are undone first, so that the loop below sees plain characters: with hex on, _5E
  // becomes 5 * 16 + 14 = 94, a caret.
  std::string data;
  for (std::size_t k = 0; k < field.size(); ++k) {
    if (hex && field[k] == '_' && k + 2 < field.size()) {
      data += static_cast<char>(hexDigit(field[k + 1]) * 16 + hexDigit(field[k + 2]));
      k += 2;
    } else {
      data += field[k];
    }
  }
  std::vector<int> values;
  if (data.size() < 2 || data[0] != '>') return {};
  char set = data[1] == ':' ? 'B' : data[1] == ';' ? 'C' : data[1] == '9' ? 'A' : '?';
  if (set == '?') return {};
  values.push_back(set == 'A' ? 103 : set == 'B' ? 104 : 105);
  bool shifted = false;
  for (std::size_t k = 2; k < data.size();) {
    const char c = data[k];
    // A shift lends the other of sets A and B to one item and leaves set as it is. Clearing the
    // flag before the branches ends it there, unless that item is itself a shift.
    const char as = shifted ? (set == 'A' ? 'B' : 'A') : set;
    shifted = false;
    if (c == '>') {
      if (k + 1 >= data.size()) return {};
      const char code = data[k + 1];
      k += 2;
      // In set B these three are the characters that may not stand bare, each its code less 32: >
      // is 62 - 32 = 30, ^ is 62 and ~ is 94.
      if (code == '0') values.push_back(30);
      else if (code == '<') values.push_back(62);
      else if (code == '=') values.push_back(94);
      else if (code >= '1' && code <= '8') {
        // >1 to >8 give 95 to 102, so >5 is 99, the change to set C. 100 and 101 change to B and
        // A; met in that very set they are FNC4 and change nothing.
        const int value = 95 + (code - '1');
        values.push_back(value);
        if (value == 98) shifted = true;
        else if (value == 99) set = 'C';
        else if (value == 100 && set != 'B') set = 'B';
        else if (value == 101 && set != 'A') set = 'A';
      } else {
        return {};
      }
    } else if (as == 'C') {
      // Set C packs two digits into one value, so a digit left alone makes the field malformed.
      if (k + 1 >= data.size() || c < '0' || c > '9' || data[k + 1] < '0' || data[k + 1] > '9') return {};
      values.push_back((c - '0') * 10 + (data[k + 1] - '0'));
      k += 2;
    } else {
      const unsigned char u = static_cast<unsigned char>(c);
      // Set A keeps the control codes at 64 to 95, so a tab (9) is 73; other characters are their
      // code less 32.
      values.push_back(as == 'A' && u < 32 ? u + 64 : u - 32);
      ++k;
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  const std::string symbol = encoder::ean128(data);
  if (symbol.empty()) return 0;
  bool hex = false;
  const std::string field = drawing::zplBarcodeData(symbol, hex);
  // Bytes from 0x80 up are caught either way: below 32 where char is signed, above 126 where it is
  // not.
  for (char c : field) {
    if (c == '^' || c == '~' || c < 32 || c > 126) std::abort();
  }
  std::vector<int> expected;
  for (std::size_t k = 0; k + 2 < symbol.size(); ++k) {
    expected.push_back(encoder::valueOfCode(static_cast<unsigned char>(symbol[k])));
  }
  // A malformed field reads back as an empty list, which cannot match a list holding at least the
  // start value.
  if (readBack(field, hex) != expected) std::abort();
  return 0;
}
