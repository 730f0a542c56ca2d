#pragma once
// Lines of a batch file or of standard input, read in large blocks.
// A line ends at LF; one CR before it (CR LF) or at the very end of the
// input is dropped. Text after the last LF is the last line. A line longer
// than the limit is skipped whole, without ever being held in memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class LineReader {
 public:
  static constexpr std::size_t kDefaultMaxLine = 1 << 20;

  // Reads from the open descriptor `fd`; does not close it.
  explicit LineReader(int fd, std::size_t maxLine = kDefaultMaxLine);

  enum class Status { Line, TooLong, End, Error };

  // The next line, valid until the following call. Line numbers count from 1
  // and include skipped lines. On Error, errorText() says what failed.
  Status next(std::string_view& line);
  long long lineNumber() const { return lineNumber_; }
  std::size_t maxLine() const { return maxLine_; }
  const std::string& errorText() const { return error_; }

 private:
  bool fill();  // reads more after end_; false on end of input or error
  Status checked(std::string_view& line) const;  // TooLong (and no text) past the limit

  int fd_;
  std::size_t maxLine_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  long long lineNumber_ = 0;
  std::string error_;
};

}  // namespace cli
