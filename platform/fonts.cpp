#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>

namespace platform {
namespace {

constexpr const char* kBarcodeResource = ":/ean128/fonts/code128.ttf";
constexpr qreal kLinkPoints = 9.75;
constexpr qreal kFitStep = 0.25;
// A smaller size is passed over unmeasured when the captions, scaled from
// the first size, overflow their room by more than this many pixels...
constexpr qreal kClearOverflow = 1;
// ...provided the size found shows that they do scale: every caption within
// this many pixels of its scaled size.
constexpr qreal kScaleError = 0.5;

using Needs = QList<QSizeF>;

Needs needsAt(const QFont& font, const QList<CaptionBox>& boxes) {
  const QFontMetricsF metrics(font);
  Needs needs;
  needs.reserve(boxes.size());
  for (const CaptionBox& box : boxes) needs.append(metrics.size(Qt::TextShowMnemonic, box.caption));
  return needs;
}

bool allFit(const Needs& needs, const QList<CaptionBox>& boxes) {
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    if (std::ceil(needs[i].width()) > boxes[i].room.width() || std::ceil(needs[i].height()) > boxes[i].room.height()) {
      return false;
    }
  }
  return true;
}

bool clearlyOverflow(const Needs& needs, qreal scale, const QList<CaptionBox>& boxes) {
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    if (needs[i].width() * scale > boxes[i].room.width() + kClearOverflow ||
        needs[i].height() * scale > boxes[i].room.height() + kClearOverflow) {
      return true;
    }
  }
  return false;
}

bool scaleAs(const Needs& needs, const Needs& reference, qreal scale) {
  for (qsizetype i = 0; i < needs.size(); ++i) {
    if (std::abs(needs[i].width() - reference[i].width() * scale) > kScaleError ||
        std::abs(needs[i].height() - reference[i].height() * scale) > kScaleError) {
      return false;
    }
  }
  return true;
}

// The font system draws a point size at a whole number of pixels, as Qt
// rounds it: every size that rounds to pixels already loaded costs
// nothing, every other loads a font of its own (a thirtieth of the window's
// start). The scale of the captions from `font` to `points`; 0 where the
// pixels cannot be told.
class PixelScale {
 public:
  explicit PixelScale(const QFont& font) {
    const QFontInfo info(font);
    pixels_ = info.pixelSize();
    if (pixels_ > 0 && info.pointSizeF() > 0) dpi_ = qRound(72 * pixels_ / info.pointSizeF());
  }
  qreal at(qreal points) const {
    if (dpi_ <= 0) return 0;
    return qRound(std::floor(points * dpi_ * 100 / 72 + 0.5) / 100) / static_cast<qreal>(pixels_);
  }

 private:
  int pixels_ = 0;
  int dpi_ = 0;
};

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
  // font stands in for the name, a hundredth of the window's start.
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
  const Needs first = needsAt(font, boxes);
  if (allFit(first, boxes)) return font;
  const PixelScale scale(font);
  // Top down, the first size at which all fit; sizes that scaling shows
  // too large are measured only if the size found does not scale.
  QList<qreal> passedOver;
  while (font.pointSizeF() - kFitStep >= smallestPoints) {
    font.setPointSizeF(font.pointSizeF() - kFitStep);
    const qreal scaled = scale.at(font.pointSizeF());
    if (scaled > 0 && clearlyOverflow(first, scaled, boxes)) {
      passedOver.append(font.pointSizeF());
      continue;
    }
    const Needs needs = needsAt(font, boxes);
    if (!allFit(needs, boxes)) continue;
    if (passedOver.isEmpty() || scaleAs(needs, first, scaled)) return font;
    break;
  }
  for (qreal points : passedOver) {
    QFont larger = font;
    larger.setPointSizeF(points);
    if (allFit(needsAt(larger, boxes), boxes)) return larger;
  }
  return font;
}

}  // namespace platform
