/*
 * Holds a line of codes, a selection made of anchor and caret, and a horizontal scroll offset, and
 * paints the part in view. Mouse presses, drags and caret keys go through moveTo(), whole
 * selections through setSelection(); both bring the caret into view and request a repaint.
 * Geometry depends on the advance table, so code that needs it calls measure() first, and a font
 * or style change makes the next call load the table again. Visible trailing buttons narrow the
 * text area, so they are placed before the scroll offset is worked out anew.
 */
#include "composition/code_text_box.h"

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "composition/caret_keys.h"
#include "composition/font_advances.h"
#include "platform/text_codec.h"

namespace composition {
namespace {

// QLineEdit's room between frame and text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

bool isSpace(char c) { return c == ' '; }

// Only the icon, as QLineEdit draws its side buttons; dimmed while pressed.
class IconButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (isDown() ? QIcon::Selected : QIcon::Normal);
    // The pixmap is requested for the screen's pixel ratio, so centring must use its logical size:
    // 32 device pixels at ratio 2 count as 16.
    const QPixmap pixmap = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    const QSizeF logical = pixmap.deviceIndependentSize();
    p.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), pixmap);
  }
};

}  // namespace

CodeTextBox::CodeTextBox(QWidget* parent) : QWidget(parent) {
  installCodeBoxAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAttribute(Qt::WA_MacShowFocusRect);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CodeTextBox::setCodes(std::string codes) {
  const bool tell = QAccessible::isActive();
  // The old codes are copied before they are replaced, and only while assistive technology is
  // listening, which spares a long line the copy otherwise. Caret, anchor and scroll are reset
  // before the announcement and the signal, so receivers that query the box find positions valid
  // for the new line.
  std::string previous = tell ? line_.codes() : std::string();
  measure();
  line_.setCodes(std::move(codes));
  anchor_ = caret_ = 0;
  scroll_ = 0;
  update();
  if (tell) announceCodesChanged(this, line_, previous);
  emit codesWritten();
}

QString CodeTextBox::text() const { return platform::toQString(line_.codes()); }

std::string CodeTextBox::selectedCodes() const {
  const Span s = selectedSpan();
  return line_.codes().substr(s.first, s.last - s.first);
}

void CodeTextBox::selectAll() { setSelection(0, line_.size()); }

// Both ends are clamped to the line, so a stale or oversized position selects up to the end. The
// view follows the caret, not the anchor: selectAll() therefore shows the end of a long line.
void CodeTextBox::setSelection(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, line_.size());
  caret_ = std::min(caret, line_.size());
  keepCaretInView();
  update();
}

void CodeTextBox::copy() const {
  const Span s = selectedSpan();
  if (s.first == s.last || !copier_) return;
  // A busy clipboard leaves the selection where it is; the user can retry.
  copier_(selectedCodes());
}

void CodeTextBox::offerSelection() const {
  const Span s = selectedSpan();
  if (s.first != s.last) platform::offerSelection(selectedCodes());
}

void CodeTextBox::addTrailingAction(QAction* action) {
  auto* button = new IconButton(this);
  button->setDefaultAction(action);
  // A click on the button must not take the focus from the box, since focusOutEvent() would then
  // drop the selection.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  button->setIconSize(QSize(icon, icon));
  trailing_.push_back(button);
  // A change of the action's visibility changes trailingWidth() and with it the text area, so the
  // caret may need scrolling back into view.
  connect(action, &QAction::changed, this, [this] {
    placeTrailingButtons();
    keepCaretInView();
    update();
  });
  placeTrailingButtons();
}

QSize CodeTextBox::sizeHint() const {
  const QFontMetrics fm(font());
  QStyleOptionFrame panel;
  initPanel(&panel);
  const int h = fm.height() + 2 * kVerticalMargin;
  const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
  return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(w, h), this);
}

QSize CodeTextBox::minimumSizeHint() const { return sizeHint(); }

// Measured before it is handed out, so that callers asking for x positions get those of the
// current font.
const CodeLine& CodeTextBox::codeLine() const {
  measure();
  return line_;
}

// moveTo() stores its position unchecked, so the clamp has to happen here.
void CodeTextBox::moveCaret(std::size_t position) { moveTo(std::min(position, line_.size()), false); }

// The anchor may lie on either side of the caret: anchor 7 and caret 3 give [3, 7). Equal values
// mean nothing is selected.
Span CodeTextBox::selectedSpan() const { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }

void CodeTextBox::selectSpan(Span span) { setSelection(span.first, span.last); }

QRect CodeTextBox::characterRect(std::size_t index) const {
  measure();
  const QRect r = textRect();
  const qreal left = r.x() + toPixels(xInView(index));
  // The right edge is the next character's left edge; the clamp makes the end position's rectangle
  // start and stop at the line's width.
  const qreal right = r.x() + toPixels(xInView(std::min(index + 1, line_.size())));
  return QRectF(left, r.y(), right - left, r.height()).toAlignedRect();
}

std::size_t CodeTextBox::characterAt(const QPoint& point) const {
  measure();
  return std::min(line_.indexAt(scroll_ + toUnits(point.x() - textRect().x())), line_.size());
}

void CodeTextBox::scrollToCharacter(std::size_t index) {
  measure();
  const Width x = line_.xOf(index);
  const Width room = toUnits(textRect().width());
  if (x < scroll_ || x >= scroll_ + room) scroll_ = std::max<Width>(0, std::min(x, line_.width() - room));
  update();
}

bool CodeTextBox::event(QEvent* event) {
  // Keys this box answers are not taken by shortcuts of the window.
  if (event->type() == QEvent::ShortcutOverride && isBoxKey(static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt send the key on as an ordinary key press, which reaches
    // keyPressEvent().
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void CodeTextBox::initPanel(QStyleOptionFrame* panel) const {
  panel->initFrom(this);
  panel->rect = rect();
  panel->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, panel, this);
  panel->midLineWidth = 0;
  panel->state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  panel->features = QStyleOptionFrame::None;
}

QRect CodeTextBox::textRect() const {
  QStyleOptionFrame panel;
  initPanel(&panel);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  r = r.marginsRemoved(QMargins(kHorizontalMargin, kVerticalMargin, kHorizontalMargin, kVerticalMargin));
  // Only buttons whose action is visible take room here, so hiding an action gives its width back
  // to the text.
  r.setRight(r.right() - trailingWidth());
  return r;
}

QFont CodeTextBox::drawingFont() const {
  // Each character at its own advance: no kerning, no shaping between codes.
  QFont f = font();
  f.setKerning(false);
  f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
  return f;
}

// Loads the advance table once per font and style. setAdvances() also walks the whole line to
// rebuild its edges, so the flag keeps repeated calls from paint and mouse handlers cheap. It is
// const because const queries need it too, hence the mutable members.
void CodeTextBox::measure() const {
  if (measured_) return;
  line_.setAdvances(advancesOf(drawingFont(), this));
  measured_ = true;
}

Width CodeTextBox::xInView(std::size_t index) const { return line_.xOf(index) - scroll_; }

std::size_t CodeTextBox::boundaryAt(int x) const {
  measure();
  return line_.boundaryNearest(scroll_ + toUnits(x - textRect().x()));
}

void CodeTextBox::moveTo(std::size_t position, bool keepAnchor) {
  caret_ = position;
  if (!keepAnchor) anchor_ = position;
  keepCaretInView();
  update();
}

void CodeTextBox::keepCaretInView() {
  if (line_.size() == 0) {
    scroll_ = 0;
    return;
  }
  measure();
  // One pixel is held back for the caret, which is painted one pixel wide to the right of its x.
  const Width room = toUnits(textRect().width() - 1);
  const Width x = line_.xOf(caret_);
  if (x < scroll_) scroll_ = x;
  // With room 200, offset 0 and the caret at 950, the offset becomes 750, which puts the caret at
  // the right end. The clamp below lowers it if the line ends sooner, and gives 0 for a line
  // shorter than the room.
  if (x > scroll_ + room) scroll_ = x - room;
  // No empty room right of the text while there is text left of the box.
  scroll_ = std::max<Width>(0, std::min(scroll_, line_.width() - room));
}

void CodeTextBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionFrame panel;
  initPanel(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);

  // Empty and without the caret, the box is its panel: no font to load.
  if (line_.size() == 0 && !hasFocus()) return;
  const QRect r = textRect();
  p.setClipRect(r);
  // An empty line needs no advances: only the caret is drawn, and its x is 0.
  if (line_.size() > 0) measure();
  const QFont f = drawingFont();
  p.setFont(f);
  const QFontMetricsF fm(f, this);
  const qreal top = r.y() + std::floor((r.height() - fm.height() + 1) / 2);
  const qreal baseline = top + fm.ascent();
  const QPalette::ColorGroup group =
      !isEnabled() ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);

  // Limits the text work to the visible characters, including those cut off at either edge; the
  // clip rectangle trims what sticks out.
  const Span shown = line_.spanBetween(scroll_, scroll_ + toUnits(r.width()));
  const Span selected = selectedSpan();
  const auto draw = [&](std::size_t first, std::size_t last, bool highlighted) {
    if (last <= first) return;
    // Each piece starts at the edge stored in the line rather than where the previous drawText()
    // ended, so moving the selection does not shift the characters.
    const qreal left = r.x() + toPixels(xInView(first));
    if (highlighted) {
      const qreal right = r.x() + toPixels(xInView(last));
      p.fillRect(QRectF(left, top, right - left, fm.height()), palette().brush(group, QPalette::Highlight));
    }
    p.setPen(palette().color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(QPointF(left, baseline), platform::toQString(line_.codes().substr(first, last - first)));
  };
  // Clamping the selection to the visible span yields three adjoining pieces. With [100, 150)
  // shown and [120, 400) selected they are [100, 120), [120, 150) highlighted, and an empty one
  // that draw() skips. A selection wholly left of the view leaves only the last piece.
  const std::size_t selFirst = std::clamp(selected.first, shown.first, shown.last);
  const std::size_t selLast = std::clamp(selected.last, shown.first, shown.last);
  draw(shown.first, selFirst, false);
  draw(selFirst, selLast, true);
  draw(selLast, shown.last, false);

  if (hasFocus()) {
    const qreal x = r.x() + toPixels(xInView(caret_));
    p.fillRect(QRectF(std::floor(x), top, 1, fm.height()), palette().color(group, QPalette::Text));
  }
}

// Copy and Select All are tried before the caret keys. A key that none of them claims returns
// false, and the caller then lets it travel on to the parent.
bool CodeTextBox::answerKey(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    copy();
  } else if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (const std::optional<CaretMove> move = caretMoveFor(e, line_.codes(), selectedSpan(), caret_)) {
    moveTo(move->to, move->keepAnchor);
  } else {
    return false;
  }
  return true;
}

void CodeTextBox::keyPressEvent(QKeyEvent* event) {
  // Everything else, Enter and Escape among them, goes on to the window.
  if (answerKey(event)) {
    // Copying does not change the selection, so there is nothing new to offer. After a plain caret
    // move the selection is empty and offerSelection() does nothing.
    if (!event->matches(QKeySequence::Copy)) offerSelection();
    event->accept();
  } else {
    event->ignore();
  }
}

void CodeTextBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  // The caret goes to the nearest gap between characters, not to the character under the pointer.
  // Without Shift the anchor moves along, which clears the old selection; with Shift it stays and
  // the selection extends.
  moveTo(boundaryAt(qRound(event->position().x())), extend);
  selecting_ = true;
}

void CodeTextBox::mouseMoveEvent(QMouseEvent* event) {
  // Moves count only after a left press that began in this box, so hovering or dragging with
  // another button changes nothing.
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  // Dragging past either end scrolls the text along, as the caret follows.
  moveTo(boundaryAt(qRound(event->position().x())), true);
}

void CodeTextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selecting_) return;
  selecting_ = false;
  offerSelection();
}

void CodeTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::string& s = line_.codes();
  // Uses the character under the pointer, since boundaryAt() could round to the neighbouring run.
  // Right of the text this is size(), and the next line leaves.
  const std::size_t i = characterAt(event->position().toPoint());
  if (i >= s.size()) return;
  // The run of spaces or of other codes under the pointer.
  const bool space = isSpace(s[i]);
  std::size_t first = i, last = i;
  while (first > 0 && isSpace(s[first - 1]) == space) --first;
  while (last < s.size() && isSpace(s[last]) == space) ++last;
  // In "AB CD" a double click on C starts at 3 and grows to [3, 5).
  setSelection(first, last);
  // With the drag ended here, later moves with the button still down do not shrink the run, and
  // the release does not offer it twice.
  selecting_ = false;
  offerSelection();
}

void CodeTextBox::wheelEvent(QWheelEvent* event) {
  // No vertical scroll: either wheel scrolls the line sideways.
  const QPoint delta = event->angleDelta();
  const int eighths = delta.x() != 0 ? delta.x() : delta.y();
  // Accepted even when nothing can scroll, so the wheel does not move a surrounding scroll area
  // instead.
  event->accept();
  if (line_.size() == 0 || eighths == 0) return;
  measure();
  const Width room = toUnits(textRect().width() - 1);
  const Width step = toUnits(QFontMetricsF(drawingFont(), this).averageCharWidth()) * QApplication::wheelScrollLines();
  // Qt reports 120 for one notch of a common wheel, so a notch moves by wheelScrollLines() average
  // characters, and a positive delta moves towards the start. Multiplying before dividing keeps
  // the small deltas of touchpads from rounding to 0. The upper bound is 0 when the line fits.
  scroll_ = std::clamp<Width>(scroll_ - step * eighths / 120, 0, std::max<Width>(0, line_.width() - room));
  update();
}

void CodeTextBox::focusInEvent(QFocusEvent* event) {
  // Reached by the keyboard, the box offers its whole text for copying.
  const Qt::FocusReason reason = event->reason();
  // Focus gained by a click is left out, because the press itself places the caret and selects.
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
    selectAll();
  }
  update();
}

void CodeTextBox::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // The selection survives a switch to another window and the opening of a popup; the context
  // menu's copy entry depends on the latter. Other focus losses collapse it onto the caret.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) anchor_ = caret_;
  update();
}

void CodeTextBox::contextMenuEvent(QContextMenuEvent* event) {
  // QLineEdit's read-only menu, in both languages as every caption.
  QMenu menu(this);
  QAction* copyAction = menu.addAction(copyCaption(), this, &CodeTextBox::copy);
  // Read once, before exec() blocks, so the entries reflect the selection at the moment the menu
  // opens.
  copyAction->setEnabled(selectedSpan().first != selectedSpan().last);
  menu.addSeparator();
  QAction* all = menu.addAction(selectAllCaption(), this, &CodeTextBox::selectAll);
  all->setEnabled(!line_.codes().empty());
  menu.exec(event->globalPos());
}

QString CodeTextBox::copyCaption() { return QStringLiteral("&Copier / Copy"); }

QString CodeTextBox::selectAllCaption() { return QStringLiteral(u"&Tout s\u00E9lectionner / Select all"); }

void CodeTextBox::resizeEvent(QResizeEvent*) {
  placeTrailingButtons();
  keepCaretInView();
}

void CodeTextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Only the flag is cleared; the table is loaded again when a geometry query or a paint next
    // needs it.
    measured_ = false;
    placeTrailingButtons();
  }
  QWidget::changeEvent(event);
}

int CodeTextBox::trailingWidth() const {
  int width = 0;
  for (const QToolButton* button : trailing_) {
    // Asks the action rather than the button, because a button's isVisible() is false as long as
    // its window is hidden. The width is the one placeTrailingButtons() gave it, so placement has
    // to come first.
    if (button->defaultAction() && button->defaultAction()->isVisible()) width += button->width();
  }
  return width;
}

void CodeTextBox::placeTrailingButtons() {
  if (trailing_.empty()) return;
  QStyleOptionFrame panel;
  initPanel(&panel);
  // Starts from the style's full contents, not textRect(), which has already given up the buttons'
  // room.
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  // As QLineEdit sizes its side buttons: the icon and a little room around it.
  const QSize size(icon + 6, std::min(contents.height(), icon + 2));
  // QRect::right() is the last pixel inside, hence the 1. Buttons fill leftwards, so the first one
  // added is outermost: with icons of 16 each takes 22 pixels, and hidden ones leave no gap.
  int right = contents.right() + 1;
  for (QToolButton* button : trailing_) {
    const bool shown = button->defaultAction() && button->defaultAction()->isVisible();
    button->setVisible(shown);
    if (!shown) continue;
    button->resize(size);
    right -= size.width();
    button->move(right, contents.y() + (contents.height() - size.height()) / 2);
  }
}

}  // namespace composition
