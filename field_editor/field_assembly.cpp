/*
 * Joins the AI text and the value, with the optional check digit and FNC1 marker between value and
 * end.
 */
#include "field_editor/field_assembly.h"

#include "encoder/symbol_codes.h"
#include "field_editor/editor_state.h"
#include "gs1/check_digit.h"

namespace field_editor {

void checksumAppend(std::string& value) { value += gs1::checkDigit(value); }

void fnc1Append(std::string& value, std::int64_t length, bool variable) {
  if (variable && length > static_cast<std::int64_t>(value.size())) value += static_cast<char>(encoder::kFnc1);
}

std::string fieldString(const FieldInputs& in) {
  std::string value(in.valueText);
  if (in.checkDigit) checksumAppend(value);
  // Must follow the check digit: at length 5, "1234" plus its digit is full and gets no marker.
  fnc1Append(value, numericLength(in.lengthText), in.variable);
  std::string field(in.aiText);
  field += value;
  return field;
}

}  // namespace field_editor
