#pragma once
// The AI catalogue read from "ais.txt": entries and the dialog's rows.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/app_id.h"

namespace catalogue {

// "     <AI non répertorié / AI not listed>" in Latin-1 (40 bytes).
extern const std::string kNotListedRow;

// The dialog's row index is 16-bit signed: at most 32,767 rows, the
// not-listed row included. Data lines past that are skipped.
inline constexpr std::size_t kMaxRows = 32767;

// Longest text of fields 1 to 5; longer ones put the line out of the format.
inline constexpr std::size_t kMaxFieldLength = 32765;

// The entry's id padded with spaces or cut to five characters, then desc.
std::string catalogueRow(const APpId& entry);

// Entries numbered from 1 in file order; rows[0] is the not-listed row and
// rows[k] is the row of entry k, always (rows.size() == entries.size() + 1).
class Catalogue {
 public:
  Catalogue();
  void clear();  // back to the not-listed row alone
  // Adds the entry and its row; false (nothing added) once kMaxRows is reached.
  bool append(APpId entry);
  bool full() const { return rows_.size() >= kMaxRows; }

  const std::vector<APpId>& entries() const { return entries_; }
  const std::vector<std::string>& rows() const { return rows_; }
  // Entry k for a row index k >= 1; nullptr for 0, -1 or out of range.
  const APpId* entryOfRow(int row) const;

 private:
  std::vector<APpId> entries_;
  std::vector<std::string> rows_;
};

// Why a data line gave no entry.
enum class SkipReason {
  None,
  TooFewTabs,        // fewer than five TABs, the empty line among them
  FieldTooLong,      // one of fields 1 to 5 longer than kMaxFieldLength
  LengthOutOfRange,  // length outside -32768..32767
  CatalogueFull,     // kMaxRows already reached
};

// What a reading found besides the entries, for a line on standard error.
// Counts saturate at INT_MAX.
struct ReadReport {
  int skippedLines = 0;         // malformed or out-of-format data lines
  int firstSkippedLine = 0;     // 1-based line number, 0 when none
  SkipReason firstSkipReason = SkipReason::None;
  bool readError = false;       // the stream failed before its end
};

// A short English phrase for a reason ("fewer than five TABs", ...).
const char* skipReasonText(SkipReason reason);

// Reads the "ais.txt" format from bytes or a stream into `into` (emptied
// first). Lines end with CR LF or CR; a LF alone is an ordinary character.
// A file whose first line ends with a LF alone is read as a LF file: there
// CR LF, CR and LF all end lines ("\n\r" is two line ends). A final line
// end adds no line. The stream is read in chunks: memory stays bounded
// by the entries kept, whatever the size of the lines. After a read error
// `into` holds what was read before it and the report says so.
ReadReport readCatalogue(std::string_view bytes, Catalogue& into);
ReadReport readCatalogue(std::istream& in, Catalogue& into);

}  // namespace catalogue
