/*
 * Derives the dialog's state from its inputs alone; the length text is parsed once, for both the
 * value maximum and the OK test.
 */
#include "field_editor/editor_state.h"

#include <limits>

#include "catalogue/numeric_value.h"

namespace field_editor {

std::int64_t numericLength(std::string_view lengthText) { return catalogue::numericValue(lengthText); }

std::int32_t valueMaximumOf(std::int64_t length) {
  if (length < 0) return 0;
  // Clamping before the cast keeps 2,147,483,648 from wrapping to a negative maximum.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(length > kLargest ? kLargest : length);
}

EditorState stateRefresh(const StateInputs& in) {
  EditorState out;
  out.definitionEnabled = in.valueText.empty() && in.row <= 0;

  const std::int64_t length = numericLength(in.lengthText);
  out.valueEnabled = !in.aiText.empty() && !in.lengthText.empty();
  if (out.valueEnabled) out.valueMaximum = valueMaximumOf(length);

  // Compared as numbers, at a width no length text or value can exceed.
  const auto valueLength = static_cast<std::int64_t>(in.valueText.size());
  // A negative length never equals a size, so a fixed field then keeps OK disabled.
  out.okEnabled = in.fixed ? length == valueLength : !in.valueText.empty();
  return out;
}

}  // namespace field_editor
