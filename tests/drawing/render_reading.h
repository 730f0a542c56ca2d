#pragma once
// Reading a rendered symbol along one row of pixels: where its bars start
// and end, the module width they show, and the symbol values they spell,
// matched against the pattern table. Checks that a renderer drew our
// symbol, not merely one that decodes to the same data.

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "encoder/bar_patterns.h"
#include "encoder/symbol_codes.h"

namespace clitest {

struct RowReading {
  int left = -1;            // first dark pixel
  int right = -1;           // one past the last
  std::vector<int> runs;    // dark, light, dark, ... pixels between them
};

inline RowReading readRow(const QImage& image, int row) {
  RowReading r;
  const auto dark = [&](int x) { return qGray(image.pixel(x, row)) < 128; };
  for (int x = 0; x < image.width(); ++x) {
    if (!dark(x)) continue;
    if (r.left < 0) r.left = x;
    r.right = x + 1;
  }
  if (r.left < 0) return r;
  for (int x = r.left; x < r.right;) {
    const bool d = dark(x);
    int end = x;
    while (end < r.right && dark(end) == d) ++end;
    r.runs.push_back(end - x);
    x = end;
  }
  return r;
}

// Symbol values, start to stop; empty where a character matches no pattern.
inline std::vector<int> symbolValues(const RowReading& r) {
  std::vector<int> values;
  for (std::size_t at = 0; at + 6 <= r.runs.size();) {
    const bool stop = at + 7 == r.runs.size();
    const std::size_t n = stop ? 7 : 6;
    double pixels = 0;
    for (std::size_t k = 0; k < n; ++k) pixels += r.runs[at + k];
    const double module = pixels / (stop ? 13 : 11);
    std::string pattern;
    for (std::size_t k = 0; k < n; ++k) {
      pattern += static_cast<char>('0' + std::lround(r.runs[at + k] / module));
    }
    int found = -1;
    for (int v = 0; v < encoder::kSymbolValueCount; ++v) {
      if (encoder::barPattern(v) == pattern) found = v;
    }
    if (found < 0) return {};
    values.push_back(found);
    at += n;
  }
  return values;
}

inline std::vector<int> valuesOf(const std::string& symbol) {
  std::vector<int> values;
  for (unsigned char c : symbol) values.push_back(encoder::valueOfCode(c));
  return values;
}

}  // namespace clitest
