#pragma once
// The symbol encoder: data string -> symbol string for the "Code 128" font.

#include <cstddef>
#include <string>

namespace encoder {

// True for the codes a data string may hold: 32..126, 203 and FNC1 (207).
bool isDataCode(unsigned char code);

// Encodes `chaine` (8-bit codes) into start, data in code sets B and C,
// modulo-103 check character and stop. Returns the empty text for an empty
// data string or one holding any code outside the accepted set. Any length
// is encoded completely; the check is the modulo-103 sum of check_sum.h.
std::string ean128(const std::string& chaine);

// 203 is SHIFT once written: ean128() takes it as it is, and a SHIFT that
// is not followed by a character to shift (nothing, FNC1, another SHIFT, or
// digits that it writes in code set C) makes a symbol no reader takes.
struct ShiftFault {
  std::size_t position = 0;  // of the SHIFT, from 1; 0: none
  const char* what = "";     // "SHIFT followed by FNC1"
};
// The first such SHIFT in `chaine`. Without one, a data string of data
// codes encodes into a symbol that readSymbols() reads back as it.
ShiftFault findShiftFault(const std::string& chaine);

}  // namespace encoder
