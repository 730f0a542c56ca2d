// Reading "ais.txt": one line parser fed piece by piece, so a stream is read
// in chunks and a line of any size costs only the fields it keeps.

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
constexpr int kFirstFlag = 3;            // fields 4 to 6 are flags
constexpr std::size_t kFlagKept = 2;     // enough to tell "1" from anything else

class Reader {
 public:
  explicit Reader(Catalogue& into) : into_(into) { into_.clear(); }

  // Cuts the chunk at line ends and hands each piece of a line to the line
  // parser below; a line may span any number of chunks.
  void feed(std::string_view chunk) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    if (afterCR_ && p != end) {
      afterCR_ = false;
      if (*p == '\n') ++p;  // CR LF split between two chunks
    }
    // The next CR and the next LF, each searched again only once passed.
    const char* cr = find(p, end, '\r');
    const char* lf = ends_ == LineEnds::CrLfOrCr ? end : find(p, end, '\n');
    while (p != end) {
      if (cr < p) cr = find(p, end, '\r');
      if (ends_ != LineEnds::CrLfOrCr && lf < p) lf = find(p, end, '\n');
      const char* const eol = ends_ == LineEnds::CrLfOrCr ? cr : std::min(cr, lf);
      if (ends_ == LineEnds::Undecided && eol != end) {
        ends_ = *eol == '\r' ? LineEnds::CrLfOrCr : LineEnds::Any;
      }
      if (!inLine_) startLine(*p);
      takePart(p, eol);
      if (eol == end) return;
      endLine();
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
  // The file's first line end tells its kind. Ending in CR (LF), the file
  // is in the catalogue's own format, where a LF alone is an ordinary
  // character; ending in LF, it comes from a system that ends lines so, and
  // CR LF, CR and LF all end lines.
  enum class LineEnds { Undecided, CrLfOrCr, Any };

  static const char* find(const char* from, const char* to, char c) {
    const void* at = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return at ? static_cast<const char*>(at) : to;
  }

  void startLine(char first) {
    inLine_ = true;
    comment_ = first == ';';
    discard_ = comment_ || into_.full();
  }

  // A piece of the current line, [p, eol) without its line end: splits it
  // at the first five TABs and keeps what the entry needs, however long
  // the line is.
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

  void append(const char* text, const char* textEnd) {
    std::size_t n = static_cast<std::size_t>(textEnd - text);
    if (n == 0) return;
    fieldLength_ += n;
    if (field_ < kLastField && fieldLength_ > kMaxFieldLength) tooLong_ = true;
    if (tooLong_) return;  // the line is skipped: keep nothing more of it
    std::string& kept = text_[static_cast<std::size_t>(field_)];
    // The flags need only enough bytes to tell "1" from anything else.
    if (field_ >= kFirstFlag) n = std::min(n, kFlagKept - std::min(kFlagKept, kept.size()));
    kept.append(text, n);
  }

  void endLine() {
    countLine();
    if (!comment_) takeDataLine();
    inLine_ = comment_ = discard_ = tooLong_ = false;
    field_ = 0;
    fieldLength_ = 0;
    for (auto& t : text_) t.clear();
  }

  void countLine() {
    if (lineNumber_ < INT_MAX) ++lineNumber_;
  }

  // field_ is the 0-based index of the last field found: five TABs give
  // kLastField.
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
  LineEnds ends_ = LineEnds::Undecided;
  int lineNumber_ = 0;  // lines ended so far, comments included
  bool afterCR_ = false;
  bool inLine_ = false;   // a byte of the current line has been seen
  bool comment_ = false;
  bool discard_ = false;  // comment, or catalogue full: nothing to keep
  bool tooLong_ = false;
  int field_ = 0;         // 0-based field being read
  std::size_t fieldLength_ = 0;
  std::array<std::string, kFields> text_;  // the flags keep kFlagKept bytes at most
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
