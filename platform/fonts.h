#pragma once
// Fonts the windows ask for by role.

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

namespace platform {

inline constexpr const char* kBarcodeFamily = "Code 128";

// Registers the "Code 128" font compiled into the program, once; later calls
// return the first answer. False when it could not be registered: the family
// then comes from an installed copy, if any.
bool registerBarcodeFont();

// "Code 128" at `points`, registered first; no other font stands in for a
// missing glyph, so the box never shows letters in place of bars.
QFont barcodeFont(qreal points);

// The link labels' font: "MS Sans Serif" where the system has it, otherwise
// the platform's standard (sans-serif) dialog font; 9.75 pt, normal weight.
QFont linkFont();

// A caption and the room its control gives it.
struct CaptionBox {
  QString caption;  // "&" marks an access key and takes no room
  QSize room;
};

// `font` itself when every caption fits its room, otherwise the largest size
// below it, in quarter points down to `smallestPoints`, at which they all do.
// Layouts written for a small dialog font keep their boxes under wider fonts.
// `loaded`: the same font at other sizes that are drawn already; measuring
// the captions at them costs no font of its own, and sizes that they show
// too large then go unmeasured.
QFont fittingFont(QFont font, const QList<CaptionBox>& boxes, qreal smallestPoints = 6,
                  const QList<QFont>& loaded = {});

}  // namespace platform
