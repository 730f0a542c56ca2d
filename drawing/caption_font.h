#pragma once
// The caption's glyphs: DejaVu Sans Mono's outlines, taken from the font
// at build time (caption_outlines.h, as PDF and EPS draw them), filled by
// CoverageRaster at the caption's pixel size, each the first time a
// caption uses it and kept for every later image of that size. Sizes of
// at least kMonoFromPixels are drawn in black and white (a pixel is ink
// when the outline covers half of it), smaller ones with grey edges: in
// black and white, unhinted, a 10-pixel 0 or 9 reads as an 8.

#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace drawing {

inline constexpr int kMonoFromPixels = 11;

struct Glyph {
  int left = 0;  // from the pen position to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  std::vector<unsigned char> coverage;  // rows x width, 0 (none) to 255 (ink)
};

// The share of each pixel a glyph's outline covers, 0 to 1, on the same
// box as its Glyph; a code outside 32..126 is empty.
struct GlyphCoverage {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<float> coverage;
};
GlyphCoverage glyphCoverage(unsigned char code, int pixels);

struct GlyphSet {
  bool mono = false;  // coverage is only 0 or 255
  int advance = 0;    // pixels from one character to the next
  std::array<Glyph, 95> glyphs;  // codes 32..126
  std::array<bool, 95> ready{};  // rasterised
};

class CaptionFont {
 public:
  // The glyphs of that size (at least 1 pixel), those of `text` among them ready.
  const GlyphSet& glyphs(int pixels, std::string_view text);

 private:
  std::map<int, GlyphSet> sizes_;
};

}  // namespace drawing
