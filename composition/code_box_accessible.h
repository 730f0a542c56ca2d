#pragma once
// What the result boxes tell screen readers: their codes as text, the caret
// and the selection, and where each character is drawn (QAccessible).

#include <QPoint>
#include <QRect>
#include <cstddef>
#include <string>

class QObject;

#include "composition/code_line.h"

namespace composition {

// Implemented by a widget that shows a CodeLine.
class AccessibleCodeBox {
 public:
  virtual ~AccessibleCodeBox() = default;
  virtual const CodeLine& codeLine() const = 0;
  virtual std::size_t caretPosition() const = 0;
  virtual void moveCaret(std::size_t position) = 0;
  // An empty span when nothing is selected.
  virtual Span selectedSpan() const = 0;
  virtual void selectSpan(Span span) = 0;
  // In the widget's coordinates.
  virtual QRect characterRect(std::size_t index) const = 0;
  virtual std::size_t characterAt(const QPoint& point) const = 0;
  virtual void scrollToCharacter(std::size_t index) = 0;
  // Multi-line boxes say so to assistive technology.
  virtual bool isMultiLine() const = 0;
};

// Registers the accessible bridge of every AccessibleCodeBox widget, once.
void installCodeBoxAccessibility();

// Tells assistive technology that `box` now shows `previous` no more.
void announceCodesChanged(QObject* box, const CodeLine& line, const std::string& previous);

}  // namespace composition
