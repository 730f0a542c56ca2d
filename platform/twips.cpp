/*
 * Scales twips to whole pixels, each axis by its own dpi.
 */
#include "platform/twips.h"

#include <cmath>

namespace platform {

int twipsToPixels(int twips, qreal logicalDpi) {
  // At 96 dpi, 7 twips (0.47) give 0 and 8 (0.53) give 1.
  return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

QRect twipsRect(int left, int top, int width, int height, qreal dpiX, qreal dpiY) {
  return {twipsToPixels(left, dpiX), twipsToPixels(top, dpiY), twipsToPixels(width, dpiX),
          twipsToPixels(height, dpiY)};
}

}  // namespace platform
