#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>

namespace platform {
namespace {

constexpr const char* kBarcodeResource = ":/ean128/fonts/code128.ttf";
constexpr qreal kLinkPoints = 9.75;
constexpr qreal kFitStep = 0.25;

bool allFit(const QFont& font, const QList<CaptionBox>& boxes) {
  const QFontMetricsF metrics(font);
  for (const CaptionBox& box : boxes) {
    const QSizeF needed = metrics.size(Qt::TextShowMnemonic, box.caption);
    if (std::ceil(needed.width()) > box.room.width() || std::ceil(needed.height()) > box.room.height()) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool registerBarcodeFont() {
  static const bool registered = [] {
    QFile file(kBarcodeResource);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return QFontDatabase::addApplicationFontFromData(file.readAll()) >= 0;
  }();
  return registered;
}

QFont barcodeFont(qreal points) {
  registerBarcodeFont();
  QFont font(QString::fromLatin1(kBarcodeFamily));
  font.setPointSizeF(points);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  // The font has no shaping tables: skipping the shaper changes no bar and
  // lays a symbol of 500,000 characters out several times faster.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
  // Hinting would move bar edges and change the width ratios.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont linkFont() {
  const QString preferred = QStringLiteral("MS Sans Serif");
  // An installed family only: hasFamily() would also ask fontconfig which
  // font stands in for the name, a tenth of the window's start.
  static const bool hasPreferred = QFontDatabase::families().contains(preferred, Qt::CaseInsensitive);
  QFont font;
  if (hasPreferred) {
    font = QFont(preferred);
  } else {
    // The platform's dialog font as it is, without a style hint of its own:
    // the captions' font at the same size then serves the links too, with
    // the same fallback fonts, and the start loads neither twice.
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  }
  font.setPointSizeF(kLinkPoints);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  return font;
}

QFont fittingFont(QFont font, const QList<CaptionBox>& boxes, qreal smallestPoints) {
  if (font.pointSizeF() <= 0) return font;  // sized in pixels: left alone
  while (!allFit(font, boxes) && font.pointSizeF() - kFitStep >= smallestPoints) {
    font.setPointSizeF(font.pointSizeF() - kFitStep);
  }
  return font;
}

}  // namespace platform
