#pragma once
// The keys of a read-only text box: caret moves, selection, Select all and
// Copy, shared by both result boxes.

#include <QKeySequence>
#include <cstddef>
#include <optional>
#include <string>

#include "composition/code_line.h"

class QKeyEvent;

namespace composition {

struct CaretMove {
  std::size_t to = 0;
  bool keepAnchor = false;  // true: the selection grows or shrinks
};

// Where `key` takes the caret in `codes`, or nothing for other keys.
std::optional<CaretMove> caretMoveFor(const QKeyEvent* key, const std::string& codes, Span selection,
                                      std::size_t caret);

// Keys the box answers itself, which the window's shortcuts must not take.
bool isBoxKey(const QKeyEvent* key);

}  // namespace composition
