#pragma once
// Window layouts are written in twips (1/1440 inch): 15 twips make a pixel
// at 96 dpi; the screen's logical dpi scales them. Font sizes stay points.

#include <QRect>

namespace platform {

inline constexpr int kTwipsPerInch = 1440;

// Nearest whole pixel.
int twipsToPixels(int twips, qreal logicalDpi);

// A rectangle given as left, top, width and height in twips.
QRect twipsRect(int left, int top, int width, int height, qreal dpiX, qreal dpiY);

}  // namespace platform
