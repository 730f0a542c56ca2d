// Any bytes as "ais.txt": rows and entries stay tied one to one, and the
// stream reader (64 KiB chunks) agrees with the byte reader on every entry
// and on what it reports.
//
// The input is a short program for a long catalogue: FE hi lo repeats the
// byte before it hi*256+lo times, FF hi lo repeats the line before it (up to
// its LF) as often; a count of 0 stands for the byte FE or FF itself. So a
// few bytes reach what only large files reach: lines across the stream's
// chunks, fields over the length limit, a full catalogue.
//
// Each line read costs microseconds under the sanitizers, so this target is
// built twice: catalogue_fuzz stops expanding at 256 lines and
// runs fast; catalogue_full_fuzz lets a catalogue fill up (32,767 rows) and
// runs a hundred times slower.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"

namespace {

#ifndef EAN128_FUZZ_MAX_LINES
#define EAN128_FUZZ_MAX_LINES 256
#endif

#ifndef EAN128_FUZZ_MAX_BYTES
#define EAN128_FUZZ_MAX_BYTES 262144
#endif

constexpr std::size_t kMaxExpanded = EAN128_FUZZ_MAX_BYTES;
constexpr std::size_t kMaxLines = EAN128_FUZZ_MAX_LINES;

// The target's own work is not what is being explored: no coverage tracing
// in it, which would cost more than the reading itself on large inputs.
#define EAN128_NO_COVERAGE __attribute__((no_sanitize("coverage")))

EAN128_NO_COVERAGE std::string expand(const std::uint8_t* bytes, std::size_t size) {
  std::string out;
  std::size_t lineStart = 0;  // start of the line before the current one
  std::size_t currentStart = 0;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < size && out.size() < kMaxExpanded && lines < kMaxLines; ++i) {
    const std::uint8_t b = bytes[i];
    if ((b == 0xFE || b == 0xFF) && i + 2 < size) {
      const std::size_t count = std::size_t{bytes[i + 1]} << 8 | bytes[i + 2];
      i += 2;
      if (count == 0) {
        out += static_cast<char>(b);
      } else if (b == 0xFE && !out.empty()) {
        out.append(std::min(count, kMaxExpanded - out.size()), out.back());
      } else if (b == 0xFF && currentStart > lineStart) {
        const std::string line = out.substr(lineStart, currentStart - lineStart);
        for (std::size_t k = 0; k < count && out.size() < kMaxExpanded && lines < kMaxLines; ++k, ++lines) {
          out += line;
        }
        lineStart = currentStart = out.size();
      }
      continue;
    }
    out += static_cast<char>(b);
    if (b == '\n') {
      ++lines;
      lineStart = currentStart;
      currentStart = out.size();
    }
  }
  return out;
}

EAN128_NO_COVERAGE bool sameEntry(const catalogue::APpId& a, const catalogue::APpId& b) {
  return a.id == b.id && a.desc == b.desc && a.longueur == b.longueur && a.fixe == b.fixe &&
         a.checksum == b.checksum && a.alphanum == b.alphanum;
}

EAN128_NO_COVERAGE void check(const catalogue::Catalogue& fromBytes, const catalogue::ReadReport& report,
                              const catalogue::Catalogue& fromStream, const catalogue::ReadReport& streamReport) {
  const auto& rows = fromBytes.rows();
  const auto& entries = fromBytes.entries();
  if (rows.size() != entries.size() + 1 || rows[0] != catalogue::kNotListedRow) std::abort();
  if (rows.size() > catalogue::kMaxRows) std::abort();
  for (std::size_t k = 1; k < rows.size(); ++k) {
    if (fromBytes.entryOfRow(static_cast<int>(k)) != &entries[k - 1]) std::abort();
    // A sample of the rows: building each again would double the work.
    if ((k < 64 || k % 1021 == 0) && rows[k] != catalogue::catalogueRow(entries[k - 1])) std::abort();
    if (entries[k - 1].id.size() > catalogue::kMaxFieldLength) std::abort();
    if (entries[k - 1].desc.size() > catalogue::kMaxFieldLength) std::abort();
  }
  if (fromBytes.entryOfRow(0) || fromBytes.entryOfRow(-1)) std::abort();
  if (fromBytes.entryOfRow(static_cast<int>(rows.size()))) std::abort();
  if ((report.skippedLines == 0) != (report.firstSkipReason == catalogue::SkipReason::None)) std::abort();
  if (report.firstSkipReason == catalogue::SkipReason::CatalogueFull && !fromBytes.full()) std::abort();
  if (report.readError) std::abort();
  if (fromStream.rows() != rows) std::abort();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (!sameEntry(fromStream.entries()[k], entries[k])) std::abort();
  }
  if (streamReport.skippedLines != report.skippedLines || streamReport.firstSkippedLine != report.firstSkippedLine ||
      streamReport.firstSkipReason != report.firstSkipReason || streamReport.readError)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text = expand(bytes, size);
  catalogue::Catalogue fromBytes;
  const catalogue::ReadReport report = catalogue::readCatalogue(text, fromBytes);
  std::istringstream stream(text);
  catalogue::Catalogue fromStream;
  const catalogue::ReadReport streamReport = catalogue::readCatalogue(stream, fromStream);
  check(fromBytes, report, fromStream, streamReport);
  return 0;
}
