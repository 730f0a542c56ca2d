#pragma once
// Where "ais.txt" is found, and loading it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace catalogue {

// What the search for "ais.txt" starts from: the executable's directory, the
// XDG base directory variables as the environment has them (nullopt: unset),
// and the data directory of the install prefix the program was built for.
struct SearchRoots {
  std::filesystem::path executableDir;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::optional<std::string> xdgDataDirs;
  std::filesystem::path installDataDir;
};

// The roots of this process: its environment and the compiled-in prefix.
SearchRoots searchRoots(const std::filesystem::path& executableDir);

// The files tried for "ais.txt", in order, each once:
//   1. <executableDir>/ais.txt
//   2. $XDG_DATA_HOME/code-ean128/ais.txt (unset, empty or relative:
//      $HOME/.local/share)
//   3. <dir>/code-ean128/ais.txt for each dir of $XDG_DATA_DIRS
//      (unset or empty: /usr/local/share:/usr/share)
//   4. <executableDir>/../share/code-ean128/ais.txt (a relocated install)
//   5. <installDataDir>/code-ean128/ais.txt
// Relative directories in XDG_DATA_DIRS are skipped, as the XDG base
// directory rules say; an empty executableDir gives no places 1 and 4.
std::vector<std::filesystem::path> catalogueCandidates(const SearchRoots& roots);

// The first candidate that is a regular file (links followed), or nothing.
std::optional<std::filesystem::path> locateCatalogue(const std::vector<std::filesystem::path>& candidates);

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
// not-listed row alone and a message naming every place tried.
LoadResult loadCatalogue(const std::vector<std::filesystem::path>& candidates, Catalogue& into);

}  // namespace catalogue
