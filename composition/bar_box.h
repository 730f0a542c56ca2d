#pragma once
// label1: the symbol in the bar-code font on one line that does not wrap,
// with a horizontal scroll bar. It lays out and paints only the characters
// in view. Where the font's glyphs are exactly the bars of the pattern
// table, it draws those bars as rectangles; any other font draws its glyphs.
// Read-only: it shows, it selects nothing; a click is reported.

#include <QAbstractScrollArea>
#include <string>

#include "composition/code_box_accessible.h"
#include "composition/code_line.h"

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

  // On (the default): rectangles from the pattern table where the font
  // allows. Off: always the font's glyphs.
  void setPatternBars(bool enabled);
  // Whether the bars now come from the pattern table.
  bool drawsPatternBars() const;

  // AccessibleCodeBox
  const CodeLine& codeLine() const override;
  std::size_t caretPosition() const override { return 0; }
  void moveCaret(std::size_t) override {}
  Span selectedSpan() const override { return {}; }
  void selectSpan(Span) override {}
  QRect characterRect(std::size_t index) const override;
  std::size_t characterAt(const QPoint& point) const override;
  void scrollToCharacter(std::size_t index) override;
  bool isMultiLine() const override { return true; }

 signals:
  // A left click in the box.
  void clicked();
  void codesWritten();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void measure() const;
  void updateScrollRange();
  Width lineLeft() const;  // the line's x at the viewport's left edge
  void paintPatternBars(QPainter& p, Span shown, qreal top, qreal height);

  mutable CodeLine line_;
  mutable bool measured_ = false;
  mutable bool fontIsPatterns_ = false;
  mutable Width moduleWidth11_ = 0;  // eleven modules, the width of most characters
  bool patternBars_ = true;
};

}  // namespace composition
