// The command's conventions in every mode: write errors reported, --list-ais,
// and messages before the output line they explain.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_runner.h"

namespace {

using clitest::runEan128;
using clitest::runProgram;

// Runs the built executable and checks what it reports, on which stream and in what order. The
// first two tests give it a standard output that refuses writes and expect status 1 with the
// system's own reason in the message. The listing test looks at the path on the first line and at
// the columns. The last test needs onTerminal, which puts output and errors on one
// pseudo-terminal, because runProgram collects them in separate files and so loses their order.
const std::string kNoSpace = "ean128: cannot write to standard output: No space left on device\n";

// Whatever the mode, output that cannot be written is an error (exit 1).
TEST(CommandConventions, WriteErrorsOnStandardOutputAreReported) {
  const std::vector<std::vector<std::string>> rows = {
      {"--help"},
      {"--version"},
      {"--list-ais"},
      {"(01)09501101530003"},
      {"--format", "json", "(01)09501101530003"},
      {"--format", "zpl", "(01)09501101530003"},
      {"--read", "--codes-in", "209 65 66 67 33 211"},
  };
  for (const auto& args : rows) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // /dev/full can be opened, but writes to it fail with "no space left", so a program that
    // ignores the result of writing or flushing would exit with 0.
    const auto r = runProgram(EAN128_CLI_PATH, args, "", "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(kNoSpace), std::string::npos) << r.err;
  }
}

TEST(CommandConventions, HelpAndVersionWithStandardOutputClosed) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    // The shell is needed for ">&-", which closes descriptor 1 before the command starts;
    // runProgram itself can only point it at a file.
    const auto r = runProgram("/bin/sh", {"-c", std::string(EAN128_CLI_PATH) + " " + option + " >&-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ean128: cannot write to standard output: Bad file descriptor\n");
  }
}

TEST(CommandConventions, ListAisNamesTheFileReadFirst) {
  const auto shipped = runEan128({"--list-ais"});
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  const std::string beside = (std::filesystem::path(EAN128_CLI_PATH).parent_path() / "ais.txt").string();
  EXPECT_EQ(shipped.out.substr(0, shipped.out.find('\n')), beside + " (the shipped catalogue, built in)");
  // The AI column fits the longest id: four digits and two spaces here, so "01" gets four spaces,
  // while the two-digit catalogue below gets two.
  EXPECT_NE(shipped.out.find("\n01    GTIN"), std::string::npos);
  EXPECT_NE(shipped.out.find("\n10    BATCH/LOT"), std::string::npos);

  clitest::TempDir dir;
  const auto own = dir / "ais.txt";
  // After the title come the length without check digit, then 0 or 1 for fixed length, check digit
  // and letters allowed.
  clitest::writeFile(own, "; mine\r\n91\tINTERNAL\t30\t0\t0\t1\r\n");
  const auto listed = runEan128({"--list-ais", "--catalogue", own.string()});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, own.string() + "\n91  INTERNAL     30  variable\n");
  EXPECT_EQ(listed.err, "");

  // A catalogue that cannot be read gives status 2 and no partial listing.
  const auto missing = runEan128({"--list-ais", "--catalogue", (dir / "none.txt").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
}

// Standard output and error on one terminal, as a user sees them.
std::string onTerminal(const std::vector<std::string>& args, const std::string& input) {
  clitest::TempDir dir;
  const auto in = dir / "stdin";
  // Input comes from a file because a terminal would echo it into the text read back.
  clitest::writeFile(in, input);
  // O_NOCTTY keeps the new terminal from becoming the controlling one of the test process. The
  // other end can be opened only after grantpt and unlockpt.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // The text matches no expected output, so the comparison fails and shows the cause.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no terminal";
  const std::string slave = ::ptsname(master);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, slave.c_str(), O_RDWR | O_NOCTTY, 0);
  // Actions run in the order they were added, so descriptor 1 is already the terminal when 2
  // becomes its copy.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv{const_cast<char*>(EAN128_CLI_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  std::string seen;
  if (::posix_spawn(&pid, EAN128_CLI_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    char buffer[4096];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      // Ten seconds without output end the reading, so a silent program does not hold the loop for
      // ever.
      if (::poll(&p, 1, 10000) <= 0) break;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // EIO once the program has closed the terminal
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(master);
  std::string lines;
  for (char c : seen) {
    // The terminal turns each LF of the program into CR LF; dropping the CRs gives back what was
    // written.
    if (c != '\r') lines += c;
  }
  return lines;
}

TEST(CommandConventions, MessagesComeBeforeTheLineTheyExplainInEveryMode) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string seen;
  };
  // The second input line of each row is bad, and its message must stand before its empty output
  // line. In the reading row the symbols add up to 895, which leaves 71 modulo 103, so code 71 +
  // 32 = 103 is right and 102 is not.
  const Row rows[] = {
      {"encoding", {"--format", "hri", "--batch", "-"},
       "(01)09501101530003\n(01)09501101530004\n(01)09501101530003\n",
       "(01)09501101530003\n"
       "ean128: standard input, line 2: (01): wrong check digit 4; the right one is 3\n"
       "\n"
       "(01)09501101530003\n"},
      {"reading", {"--read", "--codes-in", "--batch", "-"},
       "210 207 33 41 82 43 33 85 32 35 103 211\n210 207 33 41 82 43 33 85 32 35 102 211\n"
       "210 207 33 41 82 43 33 85 32 35 103 211\n",
       "(01)09501101530003\n"
       "ean128: standard input, line 2: position 11: check character is 'f' (value 70), the symbols give 71\n"
       "\n"
       "(01)09501101530003\n"},
      {"scanning", {"--scan", "--batch", "-"}, "]C10109501101530003\n]C1010950110153000\n]C10109501101530003\n",
       "(01)09501101530003\n"
       "ean128: standard input, line 2: (01): the value must have exactly 14 characters, it has 13\n"
       "\n"
       "(01)09501101530003\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(onTerminal(row.args, row.input), row.seen);
  }
}

}  // namespace
