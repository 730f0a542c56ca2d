#include "output_files/file_pattern.h"

namespace output_files {

bool countNumberSlots(std::string_view pattern, int& slots, std::string& error) {
  slots = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (next == 'd') {
      ++slots;
    } else if (next != '%') {
      error = "in the output name \"" + std::string(pattern) +
              "\", a % is followed by d (the number) or % (a percent sign) only";
      return false;
    }
    ++i;
  }
  return true;
}

std::string expandPattern(std::string_view pattern, long long number) {
  const std::string digits = std::to_string(number);
  std::string out;
  out.reserve(pattern.size() + digits.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      out += pattern[i + 1] == 'd' ? digits : std::string("%");
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace output_files
