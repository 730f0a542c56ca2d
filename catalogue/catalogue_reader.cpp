// Reading "ais.txt": an incremental line and field splitter, so a stream is
// read in chunks and a line of any size costs only the fields it keeps.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/numeric_value.h"

namespace catalogue {

namespace {

constexpr int kFields = 6;
constexpr int kLastField = kFields - 1;  // takes the rest of the line, TABs included
constexpr std::size_t kFlagKept = 2;     // enough to tell "1" from anything else

// Bytes that end a run of field text: line ends, and TAB while cutting fields.
struct StopTables {
  std::array<bool, 256> lineEnd{};
  std::array<bool, 256> lineEndOrTab{};
  constexpr StopTables() {
    lineEnd['\r'] = lineEnd['\n'] = true;
    lineEndOrTab['\r'] = lineEndOrTab['\n'] = lineEndOrTab['\t'] = true;
  }
};
constexpr StopTables kStops;

class Reader {
 public:
  explicit Reader(Catalogue& into) : into_(into) { into_.clear(); }

  void feed(std::string_view chunk) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    if (afterCR_ && p != end) {
      afterCR_ = false;
      if (*p == '\n') ++p;  // CR LF split between two chunks
    }
    while (p != end) {
      if (!inLine_) startLine(*p);
      const auto& stops = (discard_ || field_ == kLastField) ? kStops.lineEnd : kStops.lineEndOrTab;
      const char* q = p;
      while (q != end && !stops[static_cast<unsigned char>(*q)]) ++q;
      append(p, static_cast<std::size_t>(q - p));
      if (q == end) return;
      const char c = *q;
      p = q + 1;
      if (c == '\t') {
        ++field_;
        fieldLength_ = 0;
        continue;
      }
      endLine();
      if (c == '\r') {
        if (p == end) {
          afterCR_ = true;
        } else if (*p == '\n') {
          ++p;
        }
      }
    }
  }

  ReadReport finish() {
    if (inLine_) endLine();  // text after the last line end is the last line
    return report_;
  }

  void markReadError() { report_.readError = true; }

 private:
  void startLine(char first) {
    inLine_ = true;
    comment_ = first == ';';
    discard_ = comment_ || into_.full();
  }

  void append(const char* text, std::size_t n) {
    if (discard_ || n == 0) return;
    fieldLength_ += n;
    if (field_ < kLastField && fieldLength_ > kMaxFieldLength) tooLong_ = true;
    if (tooLong_) return;  // the line is skipped: keep nothing more of it
    std::string& kept = text_[static_cast<std::size_t>(field_)];
    if (field_ >= 3) n = std::min(n, kFlagKept - std::min(kFlagKept, kept.size()));
    kept.append(text, n);
  }

  void endLine() {
    if (lineNumber_ < INT_MAX) ++lineNumber_;
    if (!comment_) takeDataLine();
    inLine_ = comment_ = discard_ = tooLong_ = false;
    field_ = 0;
    fieldLength_ = 0;
    for (auto& t : text_) t.clear();
  }

  void takeDataLine() {
    if (into_.full()) return skip(SkipReason::CatalogueFull);
    if (field_ < kLastField) return skip(SkipReason::TooFewTabs);
    if (tooLong_) return skip(SkipReason::FieldTooLong);
    const std::int64_t length = numericValue(text_[2]);
    if (length < INT16_MIN || length > INT16_MAX) return skip(SkipReason::LengthOutOfRange);

    APpId entry;
    entry.id = std::move(text_[0]);
    entry.desc = std::move(text_[1]);
    entry.longueur = static_cast<std::int16_t>(length);
    entry.fixe = text_[3] == "1";
    entry.checksum = text_[4] == "1";
    entry.alphanum = text_[5] == "1";
    into_.append(std::move(entry));
  }

  void skip(SkipReason reason) {
    if (report_.skippedLines == 0) {
      report_.firstSkippedLine = lineNumber_;
      report_.firstSkipReason = reason;
    }
    if (report_.skippedLines < INT_MAX) ++report_.skippedLines;
  }

  Catalogue& into_;
  ReadReport report_;
  int lineNumber_ = 0;  // lines ended so far, comments included
  bool afterCR_ = false;
  bool inLine_ = false;   // a byte of the current line has been seen
  bool comment_ = false;
  bool discard_ = false;  // comment, or catalogue full: nothing to keep
  bool tooLong_ = false;
  int field_ = 0;         // 0-based field being read
  std::size_t fieldLength_ = 0;
  std::array<std::string, kFields> text_;  // fields 4 to 6 keep kFlagKept bytes at most
};

constexpr std::size_t kChunkSize = std::size_t{1} << 16;

}  // namespace

ReadReport readCatalogue(std::string_view bytes, Catalogue& into) {
  Reader reader(into);
  reader.feed(bytes);
  return reader.finish();
}

ReadReport readCatalogue(std::istream& in, Catalogue& into) {
  Reader reader(into);
  std::string chunk(kChunkSize, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    reader.feed(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad() || !in.eof()) reader.markReadError();
  return reader.finish();
}

}  // namespace catalogue
