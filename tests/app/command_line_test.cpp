// code-ean128's command line, run as a user runs it: --help and --version
// answer without a display, the toolkit's options change nothing, and with
// no display the program says so in one line.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"

namespace {

struct Ran {
  std::optional<int> exitCode;  // none: killed, or still running after the limit
  std::string out, err;
};

// Reads until end of file or an error, then closes fd. On a blocking pipe that means waiting until
// every write end is closed; on a non-blocking one it also stops when nothing more is there.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// The program with `arguments`, no display at all, and the X11 platform.
Ran runWithoutDisplay(const std::vector<std::string>& arguments) {
  // The pipes are emptied only after the child has ended, so its output has to fit in a pipe's
  // buffer; a child stuck on a full pipe would run into the time limit.
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    // After dup2 the child needs only descriptors 1 and 2; the spare copies would otherwise be
    // inherited by the program.
    close(out[0]), close(err[0]), close(out[1]), close(err[1]);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The pointers borrow from arguments, which stays alive until execv replaces the process.
    std::vector<char*> argv{const_cast<char*>(EAN128_PROGRAM)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(EAN128_PROGRAM, argv.data());
    // Reached only when execv fails. _exit keeps the forked copy from going on as a second test
    // run.
    _exit(127);
  }
  close(out[1]), close(err[1]);
  // If some descendant of the program still holds a write end, a blocking read would hang; this
  // way drain returns what has arrived.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  Ran ran;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < end) {
    // With WNOHANG waitpid returns 0 while the child still runs, so only its own pid means it has
    // ended and been reaped.
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    // exitCode stays empty here, so a comparison with any expected code fails. The waitpid after
    // the kill reaps the child.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    ran.exitCode = WEXITSTATUS(status);
  }
  ran.out = drain(out[0]);
  ran.err = drain(err[0]);
  return ran;
}

TEST(CommandLine, HelpAndVersionAnswerAndExitWithoutADisplay) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  // In the third case --version comes before --help and decides, while -style and its value are
  // passed over.
  const Case cases[] = {
      {{"--help"}, app::usageText()},
      {{"--version"}, app::versionText()},
      {{"-style", "fusion", "--version", "--help"}, app::versionText()},
      {{"whatever", "--help"}, app::usageText()},
  };
  for (const Case& c : cases) {
    const Ran ran = runWithoutDisplay(c.arguments);
    EXPECT_EQ(ran.exitCode, 0) << c.arguments.front();
    EXPECT_EQ(ran.out, c.out);
    EXPECT_EQ(ran.err, "");
  }
  EXPECT_NE(app::usageText().find("Usage: code-ean128"), std::string::npos);
  EXPECT_NE(app::versionText().find("code-ean128 (Code EAN128) "), std::string::npos);
}

// Standard output that cannot be written: said, and exit status 1.
TEST(CommandLine, HelpAndVersionReportAFullDisk) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      // /dev/full can be opened, but each write to it fails with ENOSPC, which is where the
      // expected "No space left on device" comes from.
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
      dup2(err[1], 2);
      close(err[0]), close(err[1]);
      execl(EAN128_PROGRAM, EAN128_PROGRAM, option, static_cast<char*>(nullptr));
      _exit(127);
    }
    // While the parent keeps its own copy of the write end, drain would never see end of file.
    close(err[1]);
    // This pipe is left blocking, so drain also waits for the program to finish writing before the
    // process is reaped.
    const std::string said = drain(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(said, "code-ean128: cannot write to standard output: No space left on device\n");
  }
  EXPECT_NE(app::versionText().find("\nCopyright (C) 2026 The Code EAN128 Authors.\n"), std::string::npos);
  EXPECT_NE(app::versionText().find("\nLicense MIT: "), std::string::npos);
}

// -platform offscreen would have let the toolkit run without a display:
// it is not read, and neither is anything else.
TEST(CommandLine, WithNoDisplayOneLineSaysSoAndTheExitCodeIs1) {
  // The first run has no arguments at all, hence the check for an empty list before front() in the
  // failure message.
  const std::vector<std::string> runs[] = {{}, {"-platform", "offscreen"}, {"-reverse", "-style", "windows", "x.txt"}};
  for (const std::vector<std::string>& arguments : runs) {
    const Ran ran = runWithoutDisplay(arguments);
    EXPECT_EQ(ran.exitCode, 1) << (arguments.empty() ? "no arguments" : arguments.front());
    EXPECT_EQ(ran.err, app::noDisplayText());
    EXPECT_EQ(ran.out, "");
  }
}

TEST(CommandLine, TheFirstOfHelpAndVersionDecidesAndTheRestIsIgnored) {
  struct Case {
    std::vector<const char*> argv;
    app::Request request;
  };
  // Only the exact words count: --helpme, -help and -v still give the window. An option never
  // swallows the next word, so --help after -style is honoured. The last case passes a count of 0,
  // where there is not even a program name to read.
  const Case cases[] = {
      {{"code-ean128"}, app::Request::Window},
      {{"code-ean128", "-reverse", "--helpme", "-help", "-v"}, app::Request::Window},
      {{"code-ean128", "--version", "--help"}, app::Request::Version},
      {{"code-ean128", "-style", "--help"}, app::Request::Help},
      {{}, app::Request::Window},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::readCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.request);
  }
}

}  // namespace
