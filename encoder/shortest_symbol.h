#pragma once
// The shortest Code 128 symbol for a data string: the same input as ean128,
// the fewest symbol characters, for labels that are drawn rather than set in
// the font (a shorter symbol gets wider bars on the same label).

#include <string>

namespace encoder {

// Encodes `data` (the codes ean128 takes: 32..126, 203 and FNC1) into the
// symbol string with the fewest symbol characters, choosing the start (A, B
// or C), every code-set change, SHIFT and where an odd run of digits leaves
// its single digit. Among equally short symbols it takes the one with the
// fewest code-set changes, then the one whose data characters sit in the
// code sets ean128 puts them in: where ean128's symbol is among the shortest
// with the fewest changes, the result is that very symbol.
//
// 203 stands for SHIFT and the character after it, as the symbol reader
// gives it back: a character of code set A written after SHIFT in code set B,
// or one of code set A's control characters. The empty text answers an empty
// data string, a code outside the set, a 203 not followed by a character
// (32..126), and data of 2^29 codes or more.
std::string shortestSymbol(const std::string& data);

}  // namespace encoder
