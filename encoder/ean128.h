#pragma once
// The symbol encoder: data string -> symbol string for the "Code 128" font.

#include <string>

namespace encoder {

// True for the codes a data string may hold: 32..126, 203 and FNC1 (207).
bool isDataCode(unsigned char code);

// Encodes `chaine` (8-bit codes) into start, data in code sets B and C,
// modulo-103 check character and stop. Returns the empty text for an empty
// data string or one holding any code outside the accepted set. Any length
// is encoded completely: positions and check terms are formed at full width.
std::string ean128(const std::string& chaine);

// The modulo-103 check value (0..102) of a symbol string without its check
// character and stop: start value + sum of (position - 1) x value.
int checkValue(const std::string& symbolsBeforeCheck);

}  // namespace encoder
