/*
 * Picks by format which part of a label is written: the symbol for text and codes, the HRI, the
 * data for hex, or the label together with its input for JSON.
 */
#include "cli/text_formats.h"

#include "cli/json_lines.h"
#include "cli/symbol_text.h"

namespace cli {

bool appendTextFormat(Format format, bool latin1, std::string_view input, bool inputLatin1, const reading::Label& label,
                      bool refused, std::string& out) {
  switch (format) {
    case Format::Text:
      if (latin1) out += label.symbol;
      else appendUtf8(label.symbol, out);
      return true;
    case Format::Codes: appendCodes(label.symbol, out); return true;
    case Format::Hri:
      // A refused label still returns true, with nothing appended, which keeps it apart from the
      // false of the drawn formats.
      if (!refused) out += label.hri;
      return true;
    case Format::Hex: appendHex(label.data, out); return true;
    case Format::Json: appendLabelJson(input, inputLatin1, label, out); return true;
    case Format::Svg:
    case Format::Png:
    case Format::Pdf:
    case Format::Eps:
    case Format::Zpl: return false;
  }
  return false;
}

}  // namespace cli
