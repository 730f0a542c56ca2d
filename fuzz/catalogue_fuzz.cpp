// Any bytes as "ais.txt": rows and entries stay tied one to one, and the
// stream reader agrees with the byte reader.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  catalogue::Catalogue fromBytes;
  catalogue::readCatalogue(text, fromBytes);
  const auto& rows = fromBytes.rows();
  const auto& entries = fromBytes.entries();
  if (rows.size() != entries.size() + 1 || rows[0] != catalogue::kNotListedRow) std::abort();
  for (std::size_t k = 1; k < rows.size(); ++k) {
    if (fromBytes.entryOfRow(static_cast<int>(k)) != &entries[k - 1]) std::abort();
    if (rows[k] != catalogue::catalogueRow(entries[k - 1])) std::abort();
  }
  if (fromBytes.entryOfRow(0) || fromBytes.entryOfRow(-1)) std::abort();
  if (fromBytes.entryOfRow(static_cast<int>(rows.size()))) std::abort();

  std::istringstream stream(text);
  catalogue::Catalogue fromStream;
  catalogue::readCatalogue(stream, fromStream);
  if (fromStream.rows() != rows) std::abort();
  return 0;
}
