#pragma once
// The AI catalogue read from "ais.txt": entries and the dialog's rows.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/app_id.h"

namespace catalogue {

// "     <AI non répertorié / AI not listed>" in Latin-1 (40 bytes).
extern const std::string kNotListedRow;

// The entry's id padded with spaces or cut to five characters, then desc.
std::string catalogueRow(const APpId& entry);

// Entries numbered from 1 in file order; rows[0] is the not-listed row and
// rows[k] is the row of entry k, always (rows.size() == entries.size() + 1).
class Catalogue {
 public:
  Catalogue();
  void clear();  // back to the not-listed row alone
  void append(APpId entry);

  const std::vector<APpId>& entries() const { return entries_; }
  const std::vector<std::string>& rows() const { return rows_; }
  // Entry k for a row index k >= 1; nullptr for 0, -1 or out of range.
  const APpId* entryOfRow(int row) const;

 private:
  std::vector<APpId> entries_;
  std::vector<std::string> rows_;
};

// What a reading found besides the entries, for a line on standard error.
struct ReadReport {
  int skippedLines = 0;         // malformed or out-of-format data lines
  int firstSkippedLine = 0;     // 1-based line number, 0 when none
};

// Reads the "ais.txt" format from bytes or a stream into `into` (emptied first).
ReadReport readCatalogue(std::string_view bytes, Catalogue& into);
ReadReport readCatalogue(std::istream& in, Catalogue& into);

}  // namespace catalogue
