#pragma once
// What picking a row of the catalogue list puts into the definition controls.

#include <string>

#include "catalogue/app_id.h"

namespace field_editor {

struct RowFill {
  std::string aiText;      // CoAI
  std::string lengthText;  // COlg
  bool fixed = true;       // Option1; false: Option2
  bool checkDigit = false; // Check1
  bool digitsOnly = false; // Check2
};

// For a catalogue entry; nullptr (the not-listed row, or no selection) gives
// empty texts, Option1 and both check boxes clear. The value box is emptied
// in both cases by the caller.
RowFill rowFill(const catalogue::APpId* entry);

}  // namespace field_editor
