/*
 * Lays the catalogue out as an aligned text table in two passes, the first converting titles and
 * measuring the columns, the second writing the lines.
 */
#include "cli/ai_listing.h"

#include <algorithm>
#include <vector>

#include "cli/symbol_text.h"

namespace cli {
namespace {

void pad(std::string& line, std::size_t width) {
  if (line.size() < width) line.append(width - line.size(), ' ');
}

}  // namespace

std::string aiListing(const std::string& source, const catalogue::Catalogue& catalogue) {
  std::size_t idWidth = 0;
  std::size_t titleWidth = 0;
  std::vector<std::string> titles;
  for (const catalogue::APpId& e : catalogue.entries()) {
    std::string title;
    appendUtf8(e.desc, title);
    idWidth = std::max(idWidth, e.id.size());
    titleWidth = std::max(titleWidth, e.desc.size());  // characters, not bytes
    titles.push_back(std::move(title));
  }
  std::string text = source + "\n";
  for (std::size_t k = 0; k < titles.size(); ++k) {
    const catalogue::APpId& e = catalogue.entries()[k];
    std::string line = e.id;
    pad(line, idWidth + 2);
    line += titles[k];
    // Padding is counted on the Latin-1 desc, one byte per character, because an accented letter
    // takes two bytes in the UTF-8 title.
    line.append(titleWidth - e.desc.size() + 2, ' ');
    // longueur leaves the check digit out, so 13 with checksum set prints as 14.
    const std::string length = std::to_string(e.longueur + (e.checksum ? 1 : 0));
    line.append(length.size() < 5 ? 5 - length.size() : 0, ' ');
    line += length + "  " + (e.fixe ? "fixed   " : "variable");
    // Without this mark, the spaces that pad "fixed" are trimmed from the line end.
    if (e.checksum) line += "  check digit";
    else line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace cli
