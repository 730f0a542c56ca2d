#pragma once
// The one correspondence between Code 128 symbol values (0..106) and the
// 8-bit character codes that the program writes for them.

#include <cstdint>

namespace encoder {

inline constexpr int kSymbolValueCount = 107;

// Codes with a fixed role.
inline constexpr unsigned char kShift = 203;   // value 98, passed through in code set B
inline constexpr unsigned char kCodeC = 204;   // value 99
inline constexpr unsigned char kCodeB = 205;   // value 100
inline constexpr unsigned char kFnc1 = 207;    // value 102, also the FNC1 marker of field strings
inline constexpr unsigned char kStartA = 208;  // value 103, never produced
inline constexpr unsigned char kStartB = 209;  // value 104
inline constexpr unsigned char kStartC = 210;  // value 105
inline constexpr unsigned char kStop = 211;    // value 106

// Values 0..94 sit at codes 32..126; values 95..106 at codes 200..211.
constexpr unsigned char codeOfValue(int value) {
  return static_cast<unsigned char>(value < 95 ? value + 32 : value + 105);
}

// Inverse of codeOfValue for every code it produces; other codes map as the
// font's table does (below 127: code - 32, else code - 105).
constexpr int valueOfCode(unsigned char code) {
  return code < 127 ? code - 32 : code - 105;
}

}  // namespace encoder
