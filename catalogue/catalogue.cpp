/*
 * Holds the catalogue as two parallel vectors, entries and display rows, where the rows run one
 * ahead because row 0 is the not-listed text. Code that changes one vector changes the other too,
 * so a row index becomes an entry index by subtracting one.
 */
#include "catalogue/catalogue.h"

#include <utility>

namespace catalogue {

// é is 0xE9 in Latin-1; the literal is split so the escape stops there.
const std::string kNotListedRow = "     <AI non r\xE9" "pertori\xE9" " / AI not listed>";

std::string catalogueRow(const APpId& entry) {
  constexpr std::size_t kIdColumns = 5;
  std::string row;
  row.reserve(kIdColumns + entry.desc.size());
  row.append(entry.id, 0, kIdColumns);
  row.resize(kIdColumns, ' ');
  row += entry.desc;
  return row;
}

Catalogue::Catalogue() { rows_.push_back(kNotListedRow); }

void Catalogue::clear() {
  entries_.clear();
  rows_.clear();
  rows_.push_back(kNotListedRow);
}

bool Catalogue::append(APpId entry) {
  if (full()) return false;
  entries_.push_back(std::move(entry));
  try {
    // Built from the stored entry, since the parameter has already been moved from.
    rows_.push_back(catalogueRow(entries_.back()));
  } catch (...) {
    entries_.pop_back();  // keep rows and entries in step
    throw;
  }
  return true;
}

const APpId* Catalogue::entryOfRow(int row) const {
  // The row < 1 test comes first so that -1 never reaches the unsigned cast. With 3 entries, row 3
  // gives entries_[2] and row 4 gives nullptr.
  if (row < 1 || static_cast<std::size_t>(row) > entries_.size()) return nullptr;
  return &entries_[static_cast<std::size_t>(row) - 1];
}

const char* skipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::None: return "no line skipped";
    case SkipReason::TooFewTabs: return "fewer than five TABs";
    case SkipReason::FieldTooLong: return "a field longer than 32765 characters";
    case SkipReason::LengthOutOfRange: return "a length outside -32768..32767";
    case SkipReason::CatalogueFull: return "more than 32766 entries";
  }
  return "unknown reason";
}

}  // namespace catalogue
