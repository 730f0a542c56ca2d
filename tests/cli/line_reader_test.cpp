// Batch lines: line ends, the last line, overlong lines, through a pipe so
// reads come in pieces as they do from standard input.

#include "cli/line_reader.h"

#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// What a whole input gave, with lines[k] and numbers[k] belonging to the same line.
struct Read {
  std::vector<std::string> lines;  // "<too long>" for a skipped one
  std::vector<long long> numbers;
};

// Writing runs in its own thread because a pipe holds a limited amount: a large input written
// before any reading would block for good. The writer closes its end when done, which is what lets
// the reader reach End. piece must be above zero, or the write loop would not advance.
Read readAll(const std::string& bytes, std::size_t maxLine, std::size_t piece = 7) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  std::thread writer([&] {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      const std::size_t n = std::min(piece, bytes.size() - at);
      EXPECT_EQ(::write(fds[1], bytes.data() + at, n), static_cast<ssize_t>(n));
    }
    ::close(fds[1]);
  });
  Read read;
  cli::LineReader reader(fds[0], maxLine);
  std::string_view line;
  for (;;) {
    const auto status = reader.next(line);
    if (status == cli::LineReader::Status::End) break;
    EXPECT_NE(status, cli::LineReader::Status::Error);
    // EXPECT_NE records the failure but goes on, so the loop has to be left here.
    if (status == cli::LineReader::Status::Error) break;
    read.lines.push_back(status == cli::LineReader::Status::TooLong ? "<too long>" : std::string(line));
    read.numbers.push_back(reader.lineNumber());
  }
  writer.join();
  ::close(fds[0]);
  return read;
}

TEST(LineReader, LineEnds) {
  struct Row {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // One \r before \n, or at the very end, belongs to the line end; any other stays in the line.
  // The NUL row gives its length, since a plain literal would stop at the NUL.
  const Row rows[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\r", {"a", "b"}},
      {"a\r\r\n", {"a\r"}},
      {"\n\n\nx", {"", "", "", "x"}},
      {"a\rb\n", {"a\rb"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.bytes));
    // Pieces of one byte can part \r from \n between two reads.
    for (std::size_t piece : {1, 3, 1000}) {
      EXPECT_EQ(readAll(row.bytes, 100, piece).lines, row.lines);
    }
  }
}

TEST(LineReader, OverlongLinesAreSkippedAndCounted) {
  // With a limit of 10, the ten z fit although \r\n follows, so the line end is not counted. The
  // last line is too long without any newline after it.
  const std::string bytes = "ok\n" + std::string(50, 'x') + "\nfits\n" + std::string(11, 'y') + "\r\n" +
                            std::string(10, 'z') + "\r\n" + std::string(500, 'w');
  const Read read = readAll(bytes, 10);
  EXPECT_EQ(read.lines, (std::vector<std::string>{"ok", "<too long>", "fits", "<too long>", std::string(10, 'z'),
                                                  "<too long>"}));
  // Skipped lines keep their number, so later lines are still numbered as in the input.
  EXPECT_EQ(read.numbers, (std::vector<long long>{1, 2, 3, 4, 5, 6}));
}

TEST(LineReader, ManyLinesAcrossBlocks) {
  std::string bytes;
  for (int k = 0; k < 20000; ++k) bytes += "(10)LOT" + std::to_string(k) + "\r\n";
  // 4093 is no multiple of a line's length, so pieces end in the middle of lines.
  const Read read = readAll(bytes, cli::LineReader::kDefaultMaxLine, 4093);
  ASSERT_EQ(read.lines.size(), 20000u);
  EXPECT_EQ(read.lines[12345], "(10)LOT12345");
  EXPECT_EQ(read.numbers.back(), 20000);
}

TEST(LineReader, AReadErrorIsReported) {
  // Reading from descriptor -1 fails at once.
  cli::LineReader reader(-1);
  std::string_view line;
  EXPECT_EQ(reader.next(line), cli::LineReader::Status::Error);
  EXPECT_FALSE(reader.errorText().empty());
}

}  // namespace
