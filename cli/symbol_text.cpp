#include "cli/symbol_text.h"

namespace cli {

void appendCodes(std::string_view symbol, std::string& out) {
  for (std::size_t k = 0; k < symbol.size(); ++k) {
    if (k > 0) out += ' ';
    unsigned code = static_cast<unsigned char>(symbol[k]);
    char digits[3];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + code % 10);
      code /= 10;
    } while (code > 0);
    while (n > 0) out += digits[--n];
  }
}

void appendUtf8(std::string_view latin1, std::string& out) {
  for (char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

}  // namespace cli
