#pragma once
// The symbol string as the text outputs write it.

#include <string>
#include <string_view>

namespace cli {

// "210 207 33 ... 211": decimal codes, single spaces (or `separator`).
void appendCodes(std::string_view symbol, std::string& out, char separator = ' ');
// The same written at `out`, which has room for 4 bytes a code; returns
// where it ended.
char* writeCodes(std::string_view symbol, char* out, char separator);

// "CF3031": each byte as two upper-case hex digits, as --hex reads them.
void appendHex(std::string_view bytes, std::string& out);

// Each 8-bit code as the Latin-1 character of that code, in UTF-8: what the
// clipboard carries (codes 200..211 become two bytes each).
void appendUtf8(std::string_view latin1, std::string& out);

}  // namespace cli
