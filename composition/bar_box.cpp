/*
 * Shows a symbol string on one sideways-scrolling line with a caret and a selection. Positions
 * along the line are held in CodeLine's units; toPixels and toUnits convert them, and lineLeft()
 * ties them to the scroll bar. measure() fills in the character widths and the facts about the
 * font on first need, and a font or style change makes it run again. The selection is the stretch
 * between anchor_ and caret_, which keys, accessibility calls, new codes and loss of focus change,
 * each followed by a repaint.
 */
#include "composition/bar_box.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "encoder/bar_patterns.h"
#include "encoder/bar_walk.h"
#include "encoder/symbol_codes.h"
#include "platform/fonts.h"
#include "composition/caret_keys.h"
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
  // Shown even when the line fits, so the viewport's height does not change with the codes.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setCursor(Qt::IBeamCursor);
}

void BarBox::setCodes(std::string codes) {
  const bool tell = QAccessible::isActive();
  // Copied before line_ takes the new codes, and only when accessibility is active, since nothing
  // else needs the old text.
  std::string previous = tell ? line_.codes() : std::string();
  measure();
  line_.setCodes(std::move(codes));
  // Old positions could lie past the end of a shorter string.
  anchor_ = caret_ = 0;
  updateScrollRange();
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  if (tell) announceCodesChanged(this, line_, previous);
  emit codesWritten();
}

QString BarBox::text() const { return platform::toQString(line_.codes()); }

std::string BarBox::selectedCodes() const {
  const Span s = selectedSpan();
  return line_.codes().substr(s.first, s.last - s.first);
}

void BarBox::selectAll() { setSelection(0, line_.size()); }

void BarBox::setSelection(std::size_t anchor, std::size_t caret) {
  // Both ends are capped at the length, so selectedSpan() can index the codes without a further
  // check.
  anchor_ = std::min(anchor, line_.size());
  caret_ = std::min(caret, line_.size());
  keepCaretInView();
  viewport()->update();
}

void BarBox::copy() const {
  const Span s = selectedSpan();
  if (s.first == s.last || !copier_) return;
  copier_(selectedCodes());
}

void BarBox::moveCaret(std::size_t position) { moveTo(std::min(position, line_.size()), false); }

Span BarBox::selectedSpan() const { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }

// Does not cap `position`: callers pass one within the codes, as moveCaret() does by its min and
// caretMoveFor() by its own limits.
void BarBox::moveTo(std::size_t position, bool keepAnchor) {
  caret_ = position;
  if (!keepAnchor) anchor_ = position;
  keepCaretInView();
  viewport()->update();
}

void BarBox::keepCaretInView() {
  measure();
  QScrollBar* bar = horizontalScrollBar();
  // The caret keeps the margin of the line's ends from the viewport's edges.
  const int x = static_cast<int>(std::floor(toPixels(line_.xOf(caret_) - lineLeft())));
  // With a viewport 300 wide, room is 296: a caret at x 310 scrolls the line by 14 and lands on
  // 296, and one at x -6 scrolls back by 10 and lands on 4.
  const int room = viewport()->width() - kMargin;
  if (x < kMargin) bar->setValue(bar->value() - (kMargin - x));
  if (x > room) bar->setValue(bar->value() + x - room);
}

void BarBox::setPatternBars(bool enabled) {
  // The widths come from the font in either mode, so a repaint is enough and nothing is measured
  // again.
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
  // For the position after the last character both edges coincide, which gives a rectangle of no
  // width there.
  const qreal right = toPixels(line_.xOf(std::min(index + 1, line_.size())) - lineLeft());
  const QRectF inViewport(left, kMargin, right - left, fm.height());
  // From viewport to box coordinates, since the accessibility adapter maps the result to the
  // screen from the box. characterAt() makes the opposite shift.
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
  // A character 500 pixels along the line gives the value 500, so lineLeft() is at 496 and the
  // character stands 4 pixels in from the edge. The limit is applied in the wide type, before the
  // cast to int.
  horizontalScrollBar()->setValue(static_cast<int>(std::min<Width>(INT_MAX, x / kUnitsPerPixel - kMargin)));
}

// Const because accessors such as characterRect() depend on it; the results are kept in mutable
// members until changeEvent() clears measured_.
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
  // QFontInfo names the font really in use, where font() holds the one asked for. The name alone
  // is not enough: the line must also be one em high and the first character eleven modules wide,
  // or the rectangles would not cover what the glyphs cover.
  bool patterns = QFontInfo(font()).family() == QString::fromLatin1(platform::kBarcodeFamily) && module > 0 &&
                  std::abs(fm.height() - em) < 1.0 && std::abs(moduleWidth11_ - kModulesPerCharacter * module) <= 1;
  for (int value = 0; patterns && value < encoder::kSymbolValueCount; ++value) {
    // If eleven modules measure 1100 units, a character of 13 modules must measure 1300, give or
    // take 1 for rounding. One mismatch ends the loop and leaves the font's glyphs in use.
    const Width expected = moduleWidth11_ * encoder::moduleCount(value) / kModulesPerCharacter;
    patterns = std::abs(advances[encoder::codeOfValue(value)] - expected) <= 1;
  }
  fontIsPatterns_ = patterns;
  measured_ = true;
}

void BarBox::updateScrollRange() {
  measure();
  const Width content = line_.width() + toUnits(2 * kMargin);
  // Rounded up so that a last part of a pixel can be reached. A line of 1000 pixels is 1008 with
  // its margins; in a viewport of 300 the bar runs to 708, where the line ends at 296, 4 short of
  // the edge. A line that fits gives a negative range, clamped to 0.
  const Width range = (content + kUnitsPerPixel - 1) / kUnitsPerPixel - viewport()->width();
  QScrollBar* bar = horizontalScrollBar();
  bar->setRange(0, static_cast<int>(std::clamp<Width>(range, 0, INT_MAX)));
  bar->setPageStep(std::max(1, viewport()->width()));
  bar->setSingleStep(std::max(1, static_cast<int>(moduleWidth11_ / kUnitsPerPixel)));
}

// At scroll value 0 this is 4 pixels before the line, so the first character is drawn at x 4 and
// the margin scrolls away with the text.
Width BarBox::lineLeft() const { return toUnits(horizontalScrollBar()->value() - kMargin); }

bool BarBox::event(QEvent* event) {
  // The scroll area's own paint is its frame; the viewport paints the line.
  if (event->type() == QEvent::Paint) {
    paintFrame();
    return true;
  }
  // Accepting the override makes Qt send the key to the box as a key press instead of running a
  // window shortcut bound to it.
  if (event->type() == QEvent::ShortcutOverride && isBoxKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void BarBox::paintFrame() {
  QPainter p(this);
  QStyleOptionFrame panel;
  // Brings in the state of the widget, focus included, from which the style draws the frame.
  panel.initFrom(this);
  panel.rect = rect();
  panel.lineWidth = frameWidth();
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  panel.features = QStyleOptionFrame::None;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
}

void BarBox::paintEvent(QPaintEvent*) {
  if (line_.size() == 0 && !hasFocus()) return;
  measure();
  QPainter p(viewport());
  const QFontMetricsF fm(font(), this);
  const Width left = lineLeft();
  const Span shown = line_.spanBetween(left, left + toUnits(viewport()->width()));
  const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
  paintLine(p, shown, palette().brush(group, QPalette::Text));

  // The selection: highlighted, its bars in the highlighted text's colour.
  const Span selected = selectedSpan();
  // A selection wholly out of view collapses here: with 100 to 150 shown, 10 to 40 becomes 100 to
  // 100 and nothing is highlighted.
  const std::size_t first = std::clamp(selected.first, shown.first, shown.last);
  const std::size_t last = std::clamp(selected.last, shown.first, shown.last);
  if (first < last) {
    const qreal x0 = toPixels(line_.xOf(first) - left);
    const qreal x1 = toPixels(line_.xOf(last) - left);
    const QRectF band(x0, kMargin, x1 - x0, fm.height());
    p.save();
    // The selected characters are painted a second time over the band; the clip keeps that ink off
    // their neighbours.
    p.setClipRect(band);
    p.fillRect(band, palette().brush(group, QPalette::Highlight));
    paintLine(p, {first, last}, palette().brush(group, QPalette::HighlightedText));
    p.restore();
  }
  // The caret, in the highlight's colour so that it shows on bars and spaces alike.
  if (hasFocus()) {
    const qreal x = std::floor(toPixels(line_.xOf(caret_) - left));
    p.fillRect(QRectF(x, kMargin, 2, fm.height()), palette().brush(group, QPalette::Highlight));
  }
}

void BarBox::paintLine(QPainter& p, Span shown, const QBrush& ink) {
  if (shown.first == shown.last) return;
  const QFontMetricsF fm(font(), this);
  if (drawsPatternBars()) {
    paintPatternBars(p, shown, kMargin, fm.height(), ink);
    return;
  }
  p.setPen(QPen(ink, 1));
  p.setFont(font());
  // drawText() takes the baseline, not the top, hence the ascent.
  p.drawText(QPointF(toPixels(line_.xOf(shown.first) - lineLeft()), kMargin + fm.ascent()),
             platform::toQString(line_.codes().substr(shown.first, shown.last - shown.first)));
}

void BarBox::paintPatternBars(QPainter& p, Span shown, qreal top, qreal height, const QBrush& ink) {
  long long modules = 0;
  const std::string_view codes(line_.codes());
  const std::vector<encoder::Bar> bars = encoder::barsOf(codes.substr(shown.first, shown.last - shown.first), modules);
  // Bars are counted in modules from the first character passed to barsOf(), so that character's
  // left edge is their origin.
  const qreal origin = toPixels(line_.xOf(shown.first) - lineLeft());
  // Kept as a fraction: rounding a module to whole pixels would make the bars drift away from the
  // positions line_ gives the caret and selection.
  const qreal module = toPixels(moduleWidth11_) / kModulesPerCharacter;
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
  if (event->matches(QKeySequence::Copy)) {
    copy();
  } else if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    platform::offerSelection(selectedCodes());
  } else if (const std::optional<CaretMove> move = caretMoveFor(event, line_.codes(), selectedSpan(), caret_)) {
    moveTo(move->to, move->keepAnchor);
    // A plain move leaves nothing selected, and a selecting move back onto the anchor empties the
    // selection; neither offers an empty string.
    if (move->keepAnchor && anchor_ != caret_) platform::offerSelection(selectedCodes());
  } else if (event->key() == Qt::Key_PageUp) {
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  } else if (event->key() == Qt::Key_PageDown) {
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  } else {
    // Enter, Escape and every other key go on to the window.
    event->ignore();
  }
}

void BarBox::wheelEvent(QWheelEvent* event) {
  // No vertical scroll bar: either wheel scrolls the line sideways.
  const QPoint delta = event->angleDelta();
  const int eighths = delta.x() != 0 ? delta.x() : delta.y();
  QScrollBar* bar = horizontalScrollBar();
  const int step = bar->singleStep() * QApplication::wheelScrollLines();
  // A usual wheel notch is 120. With a single step of 11 and 3 lines, `step` is 33: a notch moves
  // 33 pixels and a finer delta of 40 moves 11. Multiplying first keeps small deltas from being
  // divided down to 0.
  bar->setValue(bar->value() - eighths * step / 120);
  event->accept();
}

void BarBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The frame belongs to the box and the caret to the viewport, so each needs its own repaint.
  update();
  viewport()->update();
}

void BarBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Switching windows or opening a menu keeps the selection for when the focus returns; any other
  // loss of focus collapses it to the caret.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) anchor_ = caret_;
  update();
  viewport()->update();
}

void BarBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // An empty box has nothing to scroll, and need not measure its font yet.
  if (line_.size() > 0) updateScrollRange();
}

void BarBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Cleared before updateScrollRange(), which would otherwise reuse the old font's widths. An
    // empty box waits until something needs the measures.
    measured_ = false;
    if (line_.size() > 0) updateScrollRange();
  }
  QAbstractScrollArea::changeEvent(event);
}

}  // namespace composition
