/*
 * Turns a catalogue entry into control settings; digitsOnly is the inverse of alphanum.
 */
#include "field_editor/row_fill.h"

namespace field_editor {

RowFill rowFill(const catalogue::APpId* entry) {
  if (entry == nullptr) return {};
  return RowFill{entry->id, std::to_string(entry->longueur), entry->fixe, entry->checksum, !entry->alphanum};
}

}  // namespace field_editor
