#pragma once
// StateRefresh: which controls of the field dialog are enabled, how many
// characters the value box takes and whether OK may be pressed.

#include <cstdint>
#include <optional>
#include <string_view>

namespace field_editor {

// What the rules read from the dialog.
struct StateInputs {
  int row = 0;                  // -1 none, 0 the not-listed row, k catalogue entry k
  std::string_view aiText;      // CoAI
  std::string_view lengthText;  // COlg
  std::string_view valueText;   // COvaleur, as 8-bit codes
  bool fixed = true;            // Option1 chosen; false: Option2 (variable)
};

// What the rules write.
struct EditorState {
  bool definitionEnabled = true;  // CoAI, COlg, Label1, Label2, Option1, Option2, Check1, Check2
  bool valueEnabled = false;      // COvaleur and Label3
  // The value box's maximum (0: no maximum); nothing: leave it as it is.
  std::optional<std::int32_t> valueMaximum;
  bool okEnabled = false;         // BToui
};

// The number the length text stands for (the length box holds digits, so
// mostly the number its digits form; empty gives 0).
std::int64_t numericLength(std::string_view lengthText);

// The value box's maximum for a numeric length. The box counts in 32 bits:
// a length beyond 2,147,483,647 saturates there (as good as no maximum), and
// a negative length (only a catalogue line can give one) means no maximum,
// since no value could ever satisfy it.
std::int32_t valueMaximumOf(std::int64_t numericLength);

// A pure function of its inputs: running it twice changes nothing.
EditorState stateRefresh(const StateInputs& in);

}  // namespace field_editor
