#pragma once
// Symbol strings read back: the whole of Code 128 (start A, B or C, the three
// code sets with their switches and SHIFT, FNC1 to FNC4, check and stop).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace encoder {

enum class CodeSet : std::uint8_t { A, B, C };

struct SymbolReading {
  CodeSet start = CodeSet::B;
  // FNC1 as the first data symbol: the mark of GS1-128.
  bool fnc1First = false;
  // The characters as a scanner sends them (codes 0..255, FNC4 applied);
  // FNC1 becomes GS (29), the leading one excepted; FNC2 and FNC3 add nothing.
  std::string message;
  // The data string that ean128 takes for this symbol: characters 32..126,
  // FNC1 as 207, and 203 before a character that SHIFT reads in code set A.
  // Valid only when `dataFault` is empty.
  std::string data;
  // When no data string can say what the symbol holds: the position (from 1)
  // of the first symbol that a data string cannot hold and what it is
  // ("FNC4", "DEL", "control character 0x01").
  std::size_t dataFaultPosition = 0;
  std::string dataFault;
};

// Reads `symbols` (8-bit codes, start to stop). False with a one-line `error`
// naming what is wrong and where (positions from 1): a code that is not a
// Code 128 character, no start or stop character, a start or stop inside,
// a wrong check character, a SHIFT or FNC4 with no character to act on,
// nothing but code-set switches.
// `out` is unspecified then. Reuses `out`'s buffers.
bool readSymbols(std::string_view symbols, SymbolReading& out, std::string& error);

// "FNC1 missing at the start: this is Code 128, not GS1-128" when the
// reading is not GS1-128, otherwise empty.
std::string gs1Fault(const SymbolReading& reading);

// A code as messages show it: 'L' when printable, otherwise "code 206".
std::string describeCode(unsigned char code);

// What symbol value `value` (0..106) means in `set`: "a", "NUL", "42",
// "FNC1", "Code B", "SHIFT", "Start C", "Stop".
std::string symbolName(CodeSet set, int value);

}  // namespace encoder
