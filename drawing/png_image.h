#pragma once
// The PNG form of a symbol image, on the same layout as the SVG, its rows
// deflated by zlib: 1-bit black and white, or 8-bit grey when a small
// caption needs grey edges (see caption_font.h). The resolution is stamped
// in pHYs.

#include <string>
#include <string_view>

#include "drawing/image_layout.h"

namespace drawing {

inline constexpr long long kMaxPngSide = 32767;
inline constexpr long long kMaxPngPixels = 100'000'000;

// The PNG file's bytes in `png`; false with `error` when the image would be
// too large, or zlib fails.
bool pngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& png,
              std::string& error);

}  // namespace drawing
