// Prints the Code 128 bar-pattern table, one "value code pattern" line per
// symbol value after a "modules-per-em N" line, so the font generator draws
// from the encoder's own table at the encoder's own scale.

#include <cstdio>
#include <fstream>
#include <iostream>

#include "encoder/bar_patterns.h"
#include "encoder/symbol_codes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "modules-per-em " << encoder::kFontModulesPerEm << '\n';
  for (int value = 0; value < encoder::kSymbolValueCount; ++value) {
    out << value << ' ' << static_cast<int>(encoder::codeOfValue(value)) << ' '
        << encoder::barPattern(value) << '\n';
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
