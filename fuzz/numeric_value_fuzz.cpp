// Any text: a number comes back, and spaces never change it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/numeric_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const std::int64_t value = catalogue::numericValue(text);
  std::string spaced;
  for (char c : text) {
    spaced += ' ';
    spaced += c;
  }
  if (catalogue::numericValue(spaced) != value) std::abort();
  // A plain run of digits reads as itself.
  if (size > 0 && size < 18) {
    bool digits = true;
    std::int64_t expected = 0;
    for (char c : text) {
      digits = digits && c >= '0' && c <= '9';
      expected = expected * 10 + (c - '0');
    }
    if (digits && value != expected) std::abort();
  }
  return 0;
}
