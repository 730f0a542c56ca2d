#include "catalogue/catalogue_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace catalogue {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "ais.txt";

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

std::vector<std::filesystem::path> catalogueCandidates(const fs::path& executableDir) {
  if (executableDir.empty()) return {};
  fs::path dir = executableDir;
  if (!dir.has_filename()) dir = dir.parent_path();  // "/usr/bin/" -> "/usr/bin"
  return {dir / kFileName, dir.parent_path() / "share" / "code-ean128" / kFileName};
}

std::optional<fs::path> locateCatalogue(const fs::path& executableDir) {
  for (const fs::path& candidate : catalogueCandidates(executableDir)) {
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
  result.opened = true;
  if (result.report.skippedLines > 0) result.message = name + ": " + describeSkips(result.report);
  return result;
}

LoadResult loadCatalogue(const fs::path& executableDir, Catalogue& into) {
  if (const auto found = locateCatalogue(executableDir)) return loadCatalogueFile(*found, into);
  into.clear();
  LoadResult result;
  result.message = "ais.txt not found";
  const auto candidates = catalogueCandidates(executableDir);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    result.message += (i == 0 ? " (looked for " : " and ") + candidates[i].string();
  }
  if (!candidates.empty()) result.message += ")";
  result.message += "; the catalogue is empty";
  return result;
}

}  // namespace catalogue
