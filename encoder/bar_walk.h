#pragma once
// The walk from a symbol string to its dark bars, for everything that draws
// bars: images, the icon, vector outputs.

#include <string_view>
#include <vector>

namespace encoder {

// One dark bar, in modules from the left end of the symbol.
struct Bar {
  long long x = 0;
  int width = 0;
};

// Bars of `symbol` (symbol codes, start to stop), left to right, from the
// pattern table; `modules` receives the symbol's width without quiet zones.
std::vector<Bar> barsOf(std::string_view symbol, long long& modules);

}  // namespace encoder
