#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace platform {
namespace {

constexpr const char* kBarcodeResource = ":/ean128/fonts/code128.ttf";
constexpr qreal kLinkPoints = 9.75;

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
  font.setStyleStrategy(QFont::NoFontMerging);
  // Hinting would move bar edges and change the width ratios.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont linkFont() {
  const QString preferred = QStringLiteral("MS Sans Serif");
  QFont font;
  if (QFontDatabase::hasFamily(preferred)) {
    font = QFont(preferred);
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPointSizeF(kLinkPoints);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  return font;
}

}  // namespace platform
