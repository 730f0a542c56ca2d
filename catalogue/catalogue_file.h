#pragma once
// Where "ais.txt" is found, and loading it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace catalogue {

// The places "ais.txt" may stand, in the order they are tried: the
// executable's directory, then the installed data directory
// (<prefix>/share/code-ean128/ais.txt beside <prefix>/bin). Empty for an
// empty directory. The working directory plays no part when the executable's
// directory is absolute, as the platform gives it.
std::vector<std::filesystem::path> catalogueCandidates(const std::filesystem::path& executableDir);

// The first candidate that is a regular file (links followed), or nothing.
std::optional<std::filesystem::path> locateCatalogue(const std::filesystem::path& executableDir);

struct LoadResult {
  bool opened = false;       // false: missing, unreadable or not a file
  std::string message;       // one line for standard error, empty when all went well
  ReadReport report;
};

// Empties `into`, then reads `path`. A file that cannot be read (missing,
// not a regular file, no permission, a read error halfway) leaves the
// not-listed row alone; skipped lines are told in `message` too.
LoadResult loadCatalogueFile(const std::filesystem::path& path, Catalogue& into);

// locateCatalogue, then loadCatalogueFile; when no candidate exists, the
// not-listed row alone and a message naming the places looked at.
LoadResult loadCatalogue(const std::filesystem::path& executableDir, Catalogue& into);

}  // namespace catalogue
