/*
 * Sums the pattern widths across the symbol, keeping the running total as each dark bar's left
 * edge.
 */
#include "encoder/bar_walk.h"

#include "encoder/bar_patterns.h"
#include "encoder/symbol_codes.h"

namespace encoder {

std::vector<Bar> barsOf(std::string_view symbol, long long& modules) {
  std::vector<Bar> bars;
  // Three bars a character, and a fourth in the stop.
  bars.reserve(symbol.size() * 3 + 1);
  modules = 0;
  for (char c : symbol) {
    const std::string_view widths = barPattern(valueOfCode(static_cast<unsigned char>(c)));
    bool dark = true;
    for (char w : widths) {
      const int width = w - '0';
      if (dark) bars.push_back({modules, width});
      // Spaces advance it too: widths 2, 1, 2 put bars at 0 and 3.
      modules += width;
      dark = !dark;
    }
  }
  return bars;
}

}  // namespace encoder
