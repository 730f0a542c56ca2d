#pragma once
// label5: a read-only, single-line box of 8-bit codes in the window's font.
// It lays out and paints only the characters in view, so a symbol of half
// a million codes costs a paint no more than a short one. The user selects
// with mouse and keyboard and copies with Ctrl+C; nothing edits the text.

#include <QWidget>
#include <string>
#include <vector>

#include "composition/code_box_accessible.h"
#include "composition/code_line.h"
#include "platform/clipboard.h"

class QAction;
class QStyleOptionFrame;
class QToolButton;

namespace composition {

class CodeTextBox : public QWidget, public AccessibleCodeBox {
  Q_OBJECT

 public:
  explicit CodeTextBox(QWidget* parent = nullptr);

  // Shown from its start with nothing selected; announces codesWritten()
  // also when the codes are the ones already shown.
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

  // An icon button inside the box's right end, as QLineEdit's trailing
  // actions: it shows while the action is visible, with the action's
  // tooltip, and a click triggers the action.
  void addTrailingAction(QAction* action);

  // The captions of the box's context menu.
  static QString copyCaption();
  static QString selectAllCaption();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // AccessibleCodeBox
  const CodeLine& codeLine() const override;
  std::size_t caretPosition() const override { return caret_; }
  void moveCaret(std::size_t position) override;
  Span selectedSpan() const override;
  void selectSpan(Span span) override;
  QRect characterRect(std::size_t index) const override;
  std::size_t characterAt(const QPoint& point) const override;
  void scrollToCharacter(std::size_t index) override;
  bool isMultiLine() const override { return false; }

 signals:
  void codesWritten();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Returns whether `event` is a key this box answers.
  bool answerKey(QKeyEvent* event);
  void initPanel(QStyleOptionFrame* panel) const;
  QRect textRect() const;
  QFont drawingFont() const;
  // The advance table follows the font; measured when first needed.
  void measure() const;
  Width xInView(std::size_t index) const;
  std::size_t boundaryAt(int x) const;
  void moveTo(std::size_t position, bool keepAnchor);
  void keepCaretInView();
  void placeTrailingButtons();
  // A selection the user made becomes the primary selection, as in any text box.
  void offerSelection() const;
  int trailingWidth() const;

  mutable CodeLine line_;
  mutable bool measured_ = false;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  Width scroll_ = 0;  // the line's x at the text area's left edge
  bool selecting_ = false;
  platform::ClipboardWriter copier_ = &platform::copyToClipboard;
  std::vector<QToolButton*> trailing_;
};

}  // namespace composition
