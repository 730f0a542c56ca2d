// Reading "ais.txt": an incremental line and field splitter, so a stream is
// read in chunks and a line of any size costs only the fields it keeps.

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <cstdint>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/numeric_value.h"

namespace catalogue {

namespace {

constexpr int kFields = 6;
constexpr int kLastField = kFields - 1;  // takes the rest of the line, TABs included
constexpr std::size_t kFlagKept = 2;     // enough to tell "1" from anything else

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
    // The next CR and the next LF, each searched again only once passed.
    const char* cr = find(p, end, '\r');
    const char* lf = find(p, end, '\n');
    while (p != end) {
      if (cr < p) cr = find(p, end, '\r');
      if (lf < p) lf = find(p, end, '\n');
      const char* const eol = std::min(cr, lf);
      if (!inLine_ && eol != end) {
        takeWholeLine(std::string_view(p, static_cast<std::size_t>(eol - p)));  // no copy needed
      } else {
        if (!inLine_) startLine(*p);
        takePart(p, eol);
        if (eol == end) return;
        endLine();
      }
      p = eol + 1;
      if (*eol == '\r') {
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
  using Fields = std::array<std::string_view, kFields>;

  static const char* find(const char* from, const char* to, char c) {
    const void* at = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return at ? static_cast<const char*>(at) : to;
  }

  // A line that lies whole in the chunk: its fields are read in place.
  void takeWholeLine(std::string_view line) {
    countLine();
    if (!line.empty() && line[0] == ';') return;
    if (into_.full()) return skip(SkipReason::CatalogueFull);
    Fields fields;
    int field = 0;
    bool tooLong = false;
    for (; field < kLastField; ++field) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) break;
      fields[static_cast<std::size_t>(field)] = line.substr(0, tab);
      tooLong = tooLong || tab > kMaxFieldLength;
      line.remove_prefix(tab + 1);
    }
    fields[static_cast<std::size_t>(field)] = line;
    takeDataLine(fields, field, tooLong);
  }

  // A line cut by the chunk's end, piece by piece: keeps what a line
  // needs, however long it is.
  void takePart(const char* p, const char* eol) {
    if (discard_) return;
    while (field_ < kLastField) {
      const char* const tab = find(p, eol, '\t');
      if (tab == eol) break;
      append(p, tab);
      ++field_;
      fieldLength_ = 0;
      p = tab + 1;
    }
    append(p, eol);
  }

  void startLine(char first) {
    inLine_ = true;
    comment_ = first == ';';
    discard_ = comment_ || into_.full();
  }

  void append(const char* text, const char* textEnd) {
    std::size_t n = static_cast<std::size_t>(textEnd - text);
    if (n == 0) return;
    fieldLength_ += n;
    if (field_ < kLastField && fieldLength_ > kMaxFieldLength) tooLong_ = true;
    if (tooLong_) return;  // the line is skipped: keep nothing more of it
    std::string& kept = text_[static_cast<std::size_t>(field_)];
    if (field_ >= 3) n = std::min(n, kFlagKept - std::min(kFlagKept, kept.size()));
    kept.append(text, n);
  }

  void endLine() {
    countLine();
    if (!comment_) {
      Fields fields;
      for (std::size_t i = 0; i < kFields; ++i) fields[i] = text_[i];
      takeDataLine(fields, field_, tooLong_);
    }
    inLine_ = comment_ = discard_ = tooLong_ = false;
    field_ = 0;
    fieldLength_ = 0;
    for (auto& t : text_) t.clear();
  }

  void countLine() {
    if (lineNumber_ < INT_MAX) ++lineNumber_;
  }

  // `lastField` is the 0-based index of the last field found: five TABs
  // give kLastField. Fields 4 to 6 need only their first kFlagKept bytes,
  // and `tooLong` tells whether one of fields 1 to 5 was over the limit.
  void takeDataLine(const Fields& fields, int lastField, bool tooLong) {
    if (into_.full()) return skip(SkipReason::CatalogueFull);
    if (lastField < kLastField) return skip(SkipReason::TooFewTabs);
    if (tooLong) return skip(SkipReason::FieldTooLong);
    const std::int64_t length = numericValue(fields[2]);
    if (length < INT16_MIN || length > INT16_MAX) return skip(SkipReason::LengthOutOfRange);

    APpId entry;
    entry.id = fields[0];
    entry.desc = fields[1];
    entry.longueur = static_cast<std::int16_t>(length);
    entry.fixe = fields[3] == "1";
    entry.checksum = fields[4] == "1";
    entry.alphanum = fields[5] == "1";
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
