/*
 * Builds a font's table of 256 widths for a device by measuring each code as a string of its own,
 * so kerning between neighbours plays no part.
 */
#include "composition/font_advances.h"

#include <QFontMetricsF>
#include <string>

#include "platform/text_codec.h"

namespace composition {

Advances advancesOf(const QFont& font, const QPaintDevice* device) {
  const QFontMetricsF metrics(font, device);
  Advances advances{};
  for (int code = 0; code < 256; ++code) {
    advances[static_cast<std::size_t>(code)] =
        static_cast<std::int32_t>(toUnits(metrics.horizontalAdvance(platform::toQString(std::string(1, static_cast<char>(code))))));
  }
  return advances;
}

}  // namespace composition
