/*
 * Translates key events into caret positions by Qt's standard key bindings, which follow the
 * platform. No state is kept: the codes, selection and caret come in, and the new caret goes out
 * with a flag telling whether the anchor stays. The box applies that answer itself, and asks
 * isBoxKey() earlier, while a window shortcut could still take the key.
 */
#include "composition/caret_keys.h"

#include <QKeyEvent>
#include <algorithm>

namespace composition {
namespace {

bool isSpace(char c) { return c == ' '; }

// In "AB  CD" this goes from 0 to 4 and from 4 to 6, the end; previousWordStart() goes from 6 to 4
// and from 4 to 0.
std::size_t nextWordStart(const std::string& s, std::size_t i) {
  while (i < s.size() && !isSpace(s[i])) ++i;
  while (i < s.size() && isSpace(s[i])) ++i;
  return i;
}

std::size_t previousWordStart(const std::string& s, std::size_t i) {
  while (i > 0 && isSpace(s[i - 1])) --i;
  while (i > 0 && !isSpace(s[i - 1])) --i;
  return i;
}

}  // namespace

std::optional<CaretMove> caretMoveFor(const QKeyEvent* e, const std::string& s, Span sel, std::size_t caret) {
  const bool hasSelection = sel.first != sel.last;
  // Both neighbours stay within the codes, so at either end an arrow key yields a move to the same
  // place and still counts as handled.
  const std::size_t before = caret > 0 ? caret - 1 : 0;
  const std::size_t after = std::min(caret + 1, s.size());
  // With 3 to 7 selected, a plain move right goes to 7 and one left to 3, without a further step.
  if (e->matches(QKeySequence::MoveToNextChar)) return CaretMove{hasSelection ? sel.last : after, false};
  if (e->matches(QKeySequence::MoveToPreviousChar)) return CaretMove{hasSelection ? sel.first : before, false};
  // Selecting moves step from the caret even when something is selected, so the span changes at
  // that end while the anchor holds the other.
  if (e->matches(QKeySequence::SelectNextChar)) return CaretMove{after, true};
  if (e->matches(QKeySequence::SelectPreviousChar)) return CaretMove{before, true};
  if (e->matches(QKeySequence::MoveToStartOfLine) || e->matches(QKeySequence::MoveToStartOfDocument))
    return CaretMove{0, false};
  if (e->matches(QKeySequence::MoveToEndOfLine) || e->matches(QKeySequence::MoveToEndOfDocument))
    return CaretMove{s.size(), false};
  if (e->matches(QKeySequence::SelectStartOfLine) || e->matches(QKeySequence::SelectStartOfDocument))
    return CaretMove{0, true};
  if (e->matches(QKeySequence::SelectEndOfLine) || e->matches(QKeySequence::SelectEndOfDocument))
    return CaretMove{s.size(), true};
  if (e->matches(QKeySequence::MoveToNextWord)) return CaretMove{nextWordStart(s, caret), false};
  if (e->matches(QKeySequence::MoveToPreviousWord)) return CaretMove{previousWordStart(s, caret), false};
  if (e->matches(QKeySequence::SelectNextWord)) return CaretMove{nextWordStart(s, caret), true};
  if (e->matches(QKeySequence::SelectPreviousWord)) return CaretMove{previousWordStart(s, caret), true};
  return std::nullopt;
}

bool isBoxKey(const QKeyEvent* key) {
  static constexpr QKeySequence::StandardKey kHandled[] = {
      QKeySequence::Copy,           QKeySequence::SelectAll,          QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar, QKeySequence::SelectNextChar,  QKeySequence::SelectPreviousChar,
      QKeySequence::MoveToStartOfLine,  QKeySequence::MoveToEndOfLine,  QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine,    QKeySequence::MoveToNextWord,   QKeySequence::MoveToPreviousWord,
      QKeySequence::SelectNextWord,     QKeySequence::SelectPreviousWord};
  return std::any_of(std::begin(kHandled), std::end(kHandled), [key](QKeySequence::StandardKey k) { return key->matches(k); });
}

}  // namespace composition
