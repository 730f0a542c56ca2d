/*
 * Works out where the catalogue file may lie, picks the first regular file among those places and
 * reads it into a Catalogue. searchRoots takes the environment into a plain struct, and
 * catalogueCandidates turns that struct into an ordered list by path arithmetic alone, without
 * touching the disk. The loading functions empty the target before anything else can fail and put
 * the outcome in LoadResult, so a failed load leaves no entries from an earlier one.
 */
#include "catalogue/catalogue_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#ifndef EAN128_INSTALL_DATADIR
#define EAN128_INSTALL_DATADIR ""
#endif

namespace catalogue {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "ais.txt";
constexpr const char* kDataFolder = "code-ean128";
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);  // follows links; false on any error
}

std::string describeSkips(const ReadReport& report) {
  std::string text = std::to_string(report.skippedLines);
  text += report.skippedLines == 1 ? " line skipped" : " lines skipped";
  text += " (first: line " + std::to_string(report.firstSkippedLine) + ", ";
  text += skipReasonText(report.firstSkipReason);
  text += ")";
  return text;
}

}  // namespace

SearchRoots searchRoots(const fs::path& executableDir) {
  const auto variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // Copied at once, because a later change to the environment may invalidate the pointer getenv
    // returned.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  SearchRoots roots;
  roots.executableDir = executableDir;
  roots.xdgDataHome = variable("XDG_DATA_HOME");
  roots.home = variable("HOME");
  roots.xdgDataDirs = variable("XDG_DATA_DIRS");
  roots.installDataDir = EAN128_INSTALL_DATADIR;
  return roots;
}

std::vector<fs::path> catalogueCandidates(const SearchRoots& roots) {
  std::vector<fs::path> candidates;
  const auto add = [&](const fs::path& file) {
    // Normalising first makes two spellings of one place compare equal, such as /usr/bin/../share
    // and /usr/share. It works on the text only, so two names that meet through a link both stay
    // in the list.
    const fs::path normal = file.lexically_normal();
    if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) candidates.push_back(normal);
  };
  const auto addData = [&](const fs::path& dataDir) {
    if (dataDir.is_absolute()) add(dataDir / kDataFolder / kFileName);
  };

  fs::path exe = roots.executableDir;
  // With the trailing slash kept, parent_path further down would give /usr/bin instead of /usr,
  // and the relocated install would be sought in /usr/bin/share.
  if (!exe.empty() && !exe.has_filename()) exe = exe.parent_path();  // "/usr/bin/" -> "/usr/bin"
  if (!exe.empty()) add(exe / kFileName);

  // A relative XDG_DATA_HOME counts as unset.
  if (roots.xdgDataHome && fs::path(*roots.xdgDataHome).is_absolute()) {
    addData(*roots.xdgDataHome);
  } else if (roots.home && !roots.home->empty()) {
    addData(fs::path(*roots.home) / ".local" / "share");
  }

  const std::string dirs =
      roots.xdgDataDirs && !roots.xdgDataDirs->empty() ? *roots.xdgDataDirs : std::string(kDefaultDataDirs);
  // Empty items are passed over: "/a::/b" adds /a, skips the empty piece at 3 and adds /b. Setting
  // start to end + 1 after the last item takes it past dirs.size(), which ends the loop.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) addData(dirs.substr(start, end - start));
    start = end + 1;
  }

  if (!exe.empty()) add(exe.parent_path() / "share" / kDataFolder / kFileName);
  if (!roots.installDataDir.empty()) addData(roots.installDataDir);
  return candidates;
}

std::optional<fs::path> locateCatalogue(const std::vector<fs::path>& candidates) {
  for (const fs::path& candidate : candidates) {
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

LoadResult loadCatalogueFile(const fs::path& path, Catalogue& into) {
  into.clear();
  LoadResult result;
  const std::string name = path.string();

  // Only a regular file: a directory, a FIFO or a device would block or
  // never end.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    result.message = name + ": cannot open (" +
                     (ec ? ec.message() : std::string("no such file")) + "); the catalogue is empty";
    return result;
  }
  if (!fs::is_regular_file(status)) {
    result.message = name + ": not a regular file; the catalogue is empty";
    return result;
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Saved before the message is built, since the string work may itself change errno.
    const int error = errno;
    result.message = name + ": cannot open (" + std::strerror(error) + "); the catalogue is empty";
    return result;
  }
  result.report = readCatalogue(in, into);
  if (result.report.readError) {
    into.clear();  // a file read halfway is not the catalogue it holds
    result.message = name + ": read error; the catalogue is empty";
    return result;
  }
  // Set only after a complete read, so skipped lines leave opened true together with a non-empty
  // message.
  result.opened = true;
  if (result.report.skippedLines > 0) result.message = name + ": " + describeSkips(result.report);
  return result;
}

LoadResult loadCatalogue(const std::vector<fs::path>& candidates, Catalogue& into) {
  // The first regular file settles the search: if it then fails to load, the later candidates are
  // not tried.
  if (const auto found = locateCatalogue(candidates)) return loadCatalogueFile(*found, into);
  into.clear();
  LoadResult result;
  result.message = "ais.txt not found";
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Testing i == 0 first keeps a single candidate from getting " and "; three of them read
    // "(looked for A, B and C)".
    result.message += i == 0 ? " (looked for " : i + 1 == candidates.size() ? " and " : ", ";
    result.message += candidates[i].string();
  }
  if (!candidates.empty()) result.message += ")";
  result.message += "; the catalogue is empty";
  return result;
}

}  // namespace catalogue
