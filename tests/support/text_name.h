#pragma once
// Names for the rows of a table of texts, as GoogleTest wants them (letters,
// digits and '_'): letters and digits as they are, every other byte spelled
// out, so "-1.5" gives Minus1Point5 and "1 2" gives 1Space2.

#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string textName(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += c;
      continue;
    }
    switch (c) {
      case ' ': name += "Space"; break;
      case '\t': name += "Tab"; break;
      case '-': name += "Minus"; break;
      case '+': name += "Plus"; break;
      case '.': name += "Point"; break;
      case ',': name += "Comma"; break;
      case '/': name += "Slash"; break;
      case '\0': name += "Nul"; break;
      default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
        name += hex;
      }
    }
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows with a `text` member.
struct TextNamed {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return textName(info.param.text);
  }
};

}  // namespace testsupport
