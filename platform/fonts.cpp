#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>
#include <optional>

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

// What the captions need at one font, and the pixels it is drawn at. The
// font system draws a point size at a whole number of pixels, as Qt rounds
// it: a size at pixels already loaded costs only its layout, every other
// loads a font of its own (a thirtieth of the window's start).
struct Measured {
  Measured(const QFont& font, const QList<CaptionBox>& boxes) : needs(needsAt(font, boxes)) {
    const QFontInfo info(font);
    pixels = info.pixelSize();
    if (pixels > 0 && info.pointSizeF() > 0) dpi = qRound(72 * pixels / info.pointSizeF());
  }
  // The pixels of `points` in the same font; 0 where they cannot be told.
  int pixelsAt(qreal points) const { return dpi > 0 ? qRound(std::floor(points * dpi * 100 / 72 + 0.5) / 100) : 0; }
  qreal scaleTo(int toPixels) const { return static_cast<qreal>(toPixels) / pixels; }

  Needs needs;
  int pixels = 0;
  int dpi = 0;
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

QFont fittingFont(QFont font, const QList<CaptionBox>& boxes, qreal smallestPoints, const QList<QFont>& loaded) {
  if (font.pointSizeF() <= 0) return font;  // sized in pixels: left alone
  // The captions at a loaded size stand in for the first size; two of them
  // at different pixels show beforehand whether the captions scale.
  std::optional<Measured> reference;
  bool scales = false;
  for (const QFont& other : loaded) {
    QFont resized = other;
    resized.setPointSizeF(font.pointSizeF());
    if (resized != font) continue;
    Measured measured(other, boxes);
    if (measured.pixels <= 0) continue;
    if (reference && reference->pixels != measured.pixels) {
      scales = scaleAs(measured.needs, reference->needs, reference->scaleTo(measured.pixels));
      if (!scales) break;
    }
    if (!reference || measured.pixels > reference->pixels) reference = std::move(measured);
  }
  if (!scales) reference.reset();
  // Top down, the first size at which all fit; sizes that the scaled
  // captions clearly overflow are measured only if the size found shows
  // that the captions do not scale.
  QList<qreal> passedOver;
  for (bool first = true; first || font.pointSizeF() - kFitStep >= smallestPoints; first = false) {
    if (!first) font.setPointSizeF(font.pointSizeF() - kFitStep);
    const int pixels = reference ? reference->pixelsAt(font.pointSizeF()) : 0;
    if (pixels > 0 && clearlyOverflow(reference->needs, reference->scaleTo(pixels), boxes)) {
      passedOver.append(font.pointSizeF());
      continue;
    }
    Measured measured(font, boxes);
    if (!allFit(measured.needs, boxes)) {
      if (!reference) reference = std::move(measured);
      continue;
    }
    if (passedOver.isEmpty() || scales) return font;
    if (measured.pixels != reference->pixels &&
        scaleAs(measured.needs, reference->needs, reference->scaleTo(measured.pixels))) {
      return font;
    }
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
