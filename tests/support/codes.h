#pragma once
// Small conversions for tests that talk in character codes.

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<int> codesOf(const std::string& text) {
  std::vector<int> codes;
  codes.reserve(text.size());
  for (unsigned char c : text) codes.push_back(c);
  return codes;
}

inline std::string textOf(const std::vector<int>& codes) {
  std::string text;
  for (int c : codes) text += static_cast<char>(c);
  return text;
}

// "\xCF" written as a separate literal keeps the hex escape from eating digits.
inline const std::string kFnc1Text = "\xCF";

}  // namespace testsupport
