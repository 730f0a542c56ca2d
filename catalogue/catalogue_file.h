#pragma once
// Where "ais.txt" is found, and loading it.

#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"

namespace catalogue {

// The executable's directory first; then the installed data directory
// (<prefix>/share/code-ean128/ais.txt beside <prefix>/bin). Returns the
// first candidate that is a regular file, or nothing.
std::optional<std::filesystem::path> locateCatalogue(const std::filesystem::path& executableDir);

struct LoadResult {
  bool opened = false;       // false: missing, unreadable or not a file
  std::string message;       // one line for standard error, empty when all went well
  ReadReport report;
};

// Empties `into`, then reads `path`. A file that cannot be read leaves the
// not-listed row alone.
LoadResult loadCatalogueFile(const std::filesystem::path& path, Catalogue& into);

}  // namespace catalogue
