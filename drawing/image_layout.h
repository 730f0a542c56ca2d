#pragma once
// Where the bars, the quiet zones and the human-readable line go in an
// image, in pixels, and the SVG text of a symbol. The bars come from the
// encoder's pattern table, the same one the font is drawn from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

inline constexpr int kQuietModules = 10;  // on each side of the bars

struct ImageStyle {
  int module = 2;            // pixels per module
  int height = 60;           // bar height in pixels
  std::optional<int> quiet;  // pixels on each side; kQuietModules modules when not set
  bool text = true;          // the human-readable line under the bars
  int dpi = 96;              // what a pixel measures: a PNG's pHYs, an SVG's mm, a PDF's page
  // Pixels taken from every bar, half on each side, and given to the
  // spaces: ink spreads, and PostScript's fill rule paints every pixel a
  // bar touches. Vector formats only; PNG is drawn in whole pixels.
  double barReduction = 0;
};

inline long long quietPixels(const ImageStyle& style) {
  return style.quiet ? *style.quiet : static_cast<long long>(kQuietModules) * style.module;
}

struct ImageLayout {
  long long width = 0;       // quiet zone, bars, quiet zone
  long long height = 0;
  long long barsLeft = 0;    // first pixel of the first module
  long long barsTop = 0;
  long long barsHeight = 0;
  bool text = false;         // a caption is drawn
  int fontPixels = 0;        // caption size, shrunk to fit the symbol's width
  long long textBaseline = 0;
};

ImageLayout layoutImage(long long symbolModules, std::size_t captionChars, const ImageStyle& style);

// A complete SVG document at its true size (width and height in mm, the
// pixels as its viewBox): exact rectangles on a white ground and the
// caption (when `style.text` and the caption is not empty) centred below.
std::string svgImage(std::string_view symbol, std::string_view caption, const ImageStyle& style);

}  // namespace drawing
