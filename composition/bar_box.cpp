#include "composition/bar_box.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "encoder/bar_patterns.h"
#include "encoder/bar_walk.h"
#include "encoder/symbol_codes.h"
#include "platform/fonts.h"
#include "composition/font_advances.h"
#include "platform/text_codec.h"

namespace composition {
namespace {

// Room between the frame and the line, as a plain text box keeps it.
constexpr int kMargin = 4;
constexpr int kModulesPerCharacter = 11;
// The bar-code font draws one module as 1/32 em, bars over the whole line.
constexpr int kModulesPerEm = 32;


}  // namespace

BarBox::BarBox(QWidget* parent) : QAbstractScrollArea(parent) {
  installCodeBoxAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setCursor(Qt::IBeamCursor);
}

void BarBox::setCodes(std::string codes) {
  const bool tell = QAccessible::isActive();
  std::string previous = tell ? line_.codes() : std::string();
  measure();
  line_.setCodes(std::move(codes));
  updateScrollRange();
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  if (tell) announceCodesChanged(this, line_, previous);
  emit codesWritten();
}

QString BarBox::text() const { return platform::toQString(line_.codes()); }

void BarBox::setPatternBars(bool enabled) {
  patternBars_ = enabled;
  viewport()->update();
}

bool BarBox::drawsPatternBars() const {
  measure();
  return patternBars_ && fontIsPatterns_;
}

const CodeLine& BarBox::codeLine() const {
  measure();
  return line_;
}

QRect BarBox::characterRect(std::size_t index) const {
  measure();
  const QFontMetricsF fm(font(), this);
  const qreal left = toPixels(line_.xOf(index) - lineLeft());
  const qreal right = toPixels(line_.xOf(std::min(index + 1, line_.size())) - lineLeft());
  const QRectF inViewport(left, kMargin, right - left, fm.height());
  return inViewport.toAlignedRect().translated(viewport()->pos());
}

std::size_t BarBox::characterAt(const QPoint& point) const {
  measure();
  const QPoint inViewport = point - viewport()->pos();
  return std::min(line_.indexAt(lineLeft() + toUnits(inViewport.x())), line_.size());
}

void BarBox::scrollToCharacter(std::size_t index) {
  measure();
  const Width x = line_.xOf(index) + toUnits(kMargin);
  horizontalScrollBar()->setValue(static_cast<int>(std::min<Width>(INT_MAX, x / kUnitsPerPixel - kMargin)));
}

void BarBox::measure() const {
  if (measured_) return;
  const QFontMetricsF fm(font(), this);
  const Advances advances = advancesOf(font(), this);
  line_.setAdvances(advances);

  // The program's own bar-code font: every symbol character as wide as its
  // modules, a module 1/32 em, bars from the top of the line to its bottom.
  const qreal em = font().pointSizeF() > 0 ? font().pointSizeF() * logicalDpiY() / 72 : font().pixelSize();
  const Width module = toUnits(em / kModulesPerEm);
  moduleWidth11_ = advances[encoder::codeOfValue(0)];
  bool patterns = QFontInfo(font()).family() == QString::fromLatin1(platform::kBarcodeFamily) && module > 0 &&
                  std::abs(fm.height() - em) < 1.0 && std::abs(moduleWidth11_ - kModulesPerCharacter * module) <= 1;
  for (int value = 0; patterns && value < encoder::kSymbolValueCount; ++value) {
    const Width expected = moduleWidth11_ * encoder::moduleCount(value) / kModulesPerCharacter;
    patterns = std::abs(advances[encoder::codeOfValue(value)] - expected) <= 1;
  }
  fontIsPatterns_ = patterns;
  measured_ = true;
}

void BarBox::updateScrollRange() {
  measure();
  const Width content = line_.width() + toUnits(2 * kMargin);
  const Width range = (content + kUnitsPerPixel - 1) / kUnitsPerPixel - viewport()->width();
  QScrollBar* bar = horizontalScrollBar();
  bar->setRange(0, static_cast<int>(std::clamp<Width>(range, 0, INT_MAX)));
  bar->setPageStep(std::max(1, viewport()->width()));
  bar->setSingleStep(std::max(1, static_cast<int>(moduleWidth11_ / kUnitsPerPixel)));
}

Width BarBox::lineLeft() const { return toUnits(horizontalScrollBar()->value() - kMargin); }

void BarBox::paintEvent(QPaintEvent*) {
  if (line_.size() == 0) return;
  measure();
  QPainter p(viewport());
  const QFontMetricsF fm(font(), this);
  const Width left = lineLeft();
  const Span shown = line_.spanBetween(left, left + toUnits(viewport()->width()));
  if (shown.first == shown.last) return;
  p.setPen(palette().color(QPalette::Text));
  if (drawsPatternBars()) {
    paintPatternBars(p, shown, kMargin, fm.height());
    return;
  }
  p.setFont(font());
  p.drawText(QPointF(toPixels(line_.xOf(shown.first) - left), kMargin + fm.ascent()),
             platform::toQString(line_.codes().substr(shown.first, shown.last - shown.first)));
}

void BarBox::paintPatternBars(QPainter& p, Span shown, qreal top, qreal height) {
  long long modules = 0;
  const std::string_view codes(line_.codes());
  const std::vector<encoder::Bar> bars = encoder::barsOf(codes.substr(shown.first, shown.last - shown.first), modules);
  const qreal origin = toPixels(line_.xOf(shown.first) - lineLeft());
  const qreal module = toPixels(moduleWidth11_) / kModulesPerCharacter;
  const QBrush ink = palette().brush(QPalette::Text);
  for (const encoder::Bar& bar : bars) {
    p.fillRect(QRectF(origin + static_cast<qreal>(bar.x) * module, top, bar.width * module, height), ink);
  }
}

void BarBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void BarBox::keyPressEvent(QKeyEvent* event) {
  QScrollBar* bar = horizontalScrollBar();
  if (event->matches(QKeySequence::MoveToStartOfLine) || event->matches(QKeySequence::MoveToStartOfDocument)) {
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
  } else if (event->matches(QKeySequence::MoveToEndOfLine) || event->matches(QKeySequence::MoveToEndOfDocument)) {
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
  } else if (event->key() == Qt::Key_PageUp) {
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  } else if (event->key() == Qt::Key_PageDown) {
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    QAbstractScrollArea::keyPressEvent(event);
  } else {
    // Enter, Escape and every other key go on to the window.
    event->ignore();
  }
}

void BarBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // An empty box has nothing to scroll, and need not measure its font yet.
  if (line_.size() > 0) updateScrollRange();
}

void BarBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    measured_ = false;
    if (line_.size() > 0) updateScrollRange();
  }
  QAbstractScrollArea::changeEvent(event);
}

}  // namespace composition
