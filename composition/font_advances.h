#pragma once
// The advance table of a font as a box draws it, and the conversions between
// the table's units (1/64 pixel) and pixels.

#include <QtGlobal>

#include "composition/code_line.h"

class QFont;
class QPaintDevice;

namespace composition {

// Each code 0..255 as the character of the same number, measured on `device`.
Advances advancesOf(const QFont& font, const QPaintDevice* device);

inline Width toUnits(qreal pixels) { return static_cast<Width>(qRound64(pixels * kUnitsPerPixel)); }
inline qreal toPixels(Width units) { return static_cast<qreal>(units) / kUnitsPerPixel; }

}  // namespace composition
