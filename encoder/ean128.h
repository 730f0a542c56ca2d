#pragma once
// The symbol encoder: data string -> symbol string for the "Code 128" font.

#include <string>

namespace encoder {

// True for the codes a data string may hold: 32..126, 203 and FNC1 (207).
bool isDataCode(unsigned char code);

// Encodes `chaine` (8-bit codes) into start, data in code sets B and C,
// modulo-103 check character and stop. Returns the empty text for an empty
// data string or one holding any code outside the accepted set. Any length
// is encoded completely; the check is the modulo-103 sum of check_sum.h.
std::string ean128(const std::string& chaine);

}  // namespace encoder
