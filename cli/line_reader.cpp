#include "cli/line_reader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::size_t kBlock = 1 << 16;

std::string_view withoutCr(const char* start, std::size_t length) {
  if (length > 0 && start[length - 1] == '\r') --length;
  return {start, length};
}

}  // namespace

LineReader::LineReader(int fd, std::size_t maxLine) : fd_(fd), maxLine_(maxLine) {
  // Room for the longest line, its CR and LF, and one more block to read into.
  buffer_.resize(maxLine_ + 2 + kBlock);
}

bool LineReader::fill() {
  if (atEnd_ || failed_) return false;
  if (begin_ > 0) {  // keep the unfinished line at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      atEnd_ = true;
      return false;
    }
    if (errno == EINTR) continue;
    failed_ = true;
    error_ = std::strerror(errno);
    return false;
  }
}

LineReader::Status LineReader::checked(std::string_view& line) const {
  if (line.size() <= maxLine_) return Status::Line;
  line = {};
  return Status::TooLong;
}

LineReader::Status LineReader::next(std::string_view& line) {
  std::size_t searched = begin_;
  for (;;) {
    const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (lf != nullptr) {
      const std::size_t at = static_cast<const char*>(lf) - buffer_.data();
      ++lineNumber_;
      line = withoutCr(buffer_.data() + begin_, at - begin_);
      begin_ = at + 1;
      return checked(line);
    }
    if (end_ - begin_ > maxLine_ + 1) break;  // no LF within reach: too long
    const std::size_t kept = end_ - begin_;
    if (!fill()) {
      if (failed_) return Status::Error;
      if (end_ == begin_) return Status::End;
      ++lineNumber_;  // the last line, without LF
      line = withoutCr(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return checked(line);
    }
    searched = begin_ + kept;
  }

  // Skip to the end of the overlong line without keeping it.
  ++lineNumber_;
  line = {};
  begin_ = end_ = 0;
  for (;;) {
    if (!fill()) return failed_ ? Status::Error : Status::TooLong;
    const void* lf = std::memchr(buffer_.data(), '\n', end_);
    if (lf != nullptr) {
      begin_ = static_cast<const char*>(lf) - buffer_.data() + 1;
      return Status::TooLong;
    }
    end_ = 0;
  }
}

}  // namespace cli
