#pragma once
// label1: the symbol in the bar-code font on one line that does not wrap,
// with a horizontal scroll bar. It lays out and paints only the characters
// in view. Where the font's glyphs are exactly the bars of the pattern
// table, it draws those bars as rectangles; any other font draws its glyphs.
// Read-only, as a text box that cannot be edited: reached by Tab it shows
// the focus frame and a caret, the keyboard selects and Ctrl+C copies; a
// click is reported (the window then moves the focus away).

#include <QAbstractScrollArea>
#include <string>

#include "composition/code_box_accessible.h"
#include "composition/code_line.h"
#include "platform/clipboard.h"

namespace composition {

class BarBox : public QAbstractScrollArea, public AccessibleCodeBox {
  Q_OBJECT

 public:
  explicit BarBox(QWidget* parent = nullptr);

  // Shown from its start; announces codesWritten() also when the codes are
  // the ones already shown.
  void setCodes(std::string codes);
  const std::string& codes() const { return line_.codes(); }
  QString text() const;

  std::string selectedCodes() const;
  void selectAll();
  // Caret at `caret`; the characters between it and `anchor` are selected.
  void setSelection(std::size_t anchor, std::size_t caret);
  // Puts the selection on the clipboard; nothing when nothing is selected.
  void copy() const;
  void setCopier(platform::ClipboardWriter copier) { copier_ = std::move(copier); }

  // On (the default): rectangles from the pattern table where the font
  // allows. Off: always the font's glyphs.
  void setPatternBars(bool enabled);
  // Whether the bars now come from the pattern table.
  bool drawsPatternBars() const;

  // AccessibleCodeBox
  const CodeLine& codeLine() const override;
  std::size_t caretPosition() const override { return caret_; }
  void moveCaret(std::size_t position) override;
  Span selectedSpan() const override;
  void selectSpan(Span span) override { setSelection(span.first, span.last); }
  QRect characterRect(std::size_t index) const override;
  std::size_t characterAt(const QPoint& point) const override;
  void scrollToCharacter(std::size_t index) override;
  bool isMultiLine() const override { return true; }

 signals:
  // A left click in the box.
  void clicked();
  void codesWritten();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void measure() const;
  void updateScrollRange();
  Width lineLeft() const;  // the line's x at the viewport's left edge
  void paintPatternBars(QPainter& p, Span shown, qreal top, qreal height, const QBrush& ink);
  void paintLine(QPainter& p, Span shown, const QBrush& ink);
  // The frame of a text box, with the style's mark of the focus.
  void paintFrame();
  void moveTo(std::size_t position, bool keepAnchor);
  void keepCaretInView();

  mutable CodeLine line_;
  mutable bool measured_ = false;
  mutable bool fontIsPatterns_ = false;
  mutable Width moduleWidth11_ = 0;  // eleven modules, the width of most characters
  bool patternBars_ = true;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  platform::ClipboardWriter copier_ = &platform::copyToClipboard;
};

}  // namespace composition
