#pragma once
// The PNG form of a symbol image, drawn with Qt on the same layout as the
// SVG. Needs a QGuiApplication when the caption is drawn (fonts).

#include <QByteArray>
#include <string>
#include <string_view>

#include "cli/image_layout.h"

namespace cli {

inline constexpr long long kMaxPngSide = 32767;
inline constexpr long long kMaxPngPixels = 100'000'000;

// False with `error` when the image would be too large to draw.
bool pngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, QByteArray& png,
              std::string& error);

}  // namespace cli
