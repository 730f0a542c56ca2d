/*
 * Presents a code box to assistive technology as a read-only text field. Qt passes an object to
 * the installed factory, which wraps widgets that implement AccessibleCodeBox in an adapter. The
 * adapter keeps no text of its own: it asks the box each time and converts between Qt's int
 * offsets and the box's positions, and between screen and widget coordinates. Changes of the codes
 * travel the other way, through announceCodesChanged().
 */
#include "composition/code_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/text_codec.h"

namespace composition {
namespace {

class CodeBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  CodeBoxAccessible(QWidget* widget, AccessibleCodeBox* box)
      : QAccessibleWidget(widget, QAccessible::EditableText), box_(box) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Qt looks for the text interface through this call, so without this line the text functions
    // below would not be found.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The role given to the base is EditableText, so the state has to tell that the text cannot be
    // changed.
    s.readOnly = true;
    s.editable = false;
    s.selectableText = true;
    s.multiLine = box_->isMultiLine();
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return platform::toQString(codes());
    return QAccessibleWidget::text(t);
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const Span s = box_->selectedSpan();
    // The offsets are already 0 here, so an unknown index or an empty selection reports an empty
    // range.
    if (selectionIndex != 0 || s.first == s.last) return;
    *startOffset = offset(s.first);
    *endOffset = offset(s.last);
  }
  int selectionCount() const override {
    const Span s = box_->selectedSpan();
    return s.first == s.last ? 0 : 1;
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    // A span from the caret to itself empties the selection and leaves the caret in place.
    if (selectionIndex == 0) box_->selectSpan({box_->caretPosition(), box_->caretPosition()});
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    // Offsets may come in either order: 7 and 3 select the span from 3 to 7.
    const std::size_t a = position(std::min(startOffset, endOffset));
    const std::size_t b = position(std::max(startOffset, endOffset));
    box_->selectSpan({a, b});
  }

  int cursorPosition() const override { return offset(box_->caretPosition()); }
  void setCursorPosition(int position) override { box_->moveCaret(this->position(position)); }

  QString text(int startOffset, int endOffset) const override {
    // Offsets past the end are capped: with 10 codes, 8 to 50 gives the last two. A reversed pair
    // gives an empty string.
    const std::size_t a = position(startOffset);
    const std::size_t b = position(endOffset);
    if (b <= a) return {};
    return platform::toQString(codes().substr(a, b - a));
  }
  int characterCount() const override { return offset(codes().size()); }

  QRect characterRect(int offset) const override {
    const std::size_t i = position(offset);
    const QRect local = box_->characterRect(i);
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = widget()->mapFromGlobal(point);
    // -1 means no character at that point. BarBox::characterAt() caps its result at the length
    // instead of refusing a point, so the check has to come first.
    if (!widget()->rect().contains(local)) return -1;
    return offset(box_->characterAt(local));
  }
  void scrollToSubstring(int startIndex, int /*endIndex*/) override { box_->scrollToCharacter(position(startIndex)); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    // One run of plain text: no attributes anywhere.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
  }

 private:
  const std::string& codes() const { return box_->codeLine().codes(); }
  static int offset(std::size_t position) { return static_cast<int>(std::min<std::size_t>(position, INT_MAX)); }
  std::size_t position(int offset) const {
    // Negative offsets become 0 before the cast; -1 cast directly would be a huge number and end
    // up at the end of the text.
    return std::min(codes().size(), static_cast<std::size_t>(std::max(0, offset)));
  }

  // Not owned: it is the widget itself, seen through its other base class.
  AccessibleCodeBox* box_;
};

QAccessibleInterface* codeBoxFactory(const QString& /*key*/, QObject* object) {
  // The widget test is what makes the static_cast below valid. A null result lets Qt go on to its
  // other factories.
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* box = dynamic_cast<AccessibleCodeBox*>(object);
  return box ? new CodeBoxAccessible(static_cast<QWidget*>(object), box) : nullptr;
}

}  // namespace

void installCodeBoxAccessibility() {
  // Every BarBox constructor calls this; the static's initialiser runs once, so the factory is
  // installed once.
  static const bool installed = [] {
    QAccessible::installFactory(&codeBoxFactory);
    return true;
  }();
  (void)installed;
}

void announceCodesChanged(QObject* box, const CodeLine& line, const std::string& previous) {
  // Only a listening screen reader pays for the two texts.
  if (!QAccessible::isActive()) return;
  // Reported as a replacement of the whole text from offset 0, so `line` must already hold the new
  // codes when this is called.
  QAccessibleTextUpdateEvent event(box, 0, platform::toQString(previous), platform::toQString(line.codes()));
  QAccessible::updateAccessibility(&event);
}

}  // namespace composition
