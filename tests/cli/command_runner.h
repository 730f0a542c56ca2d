/*
 * Starts a program, waits for it and hands back its exit status and what it wrote. runProgram puts
 * the input into a file in a fresh TempDir, connects the standard streams to files and reads them
 * back before the directory goes away. With files instead of pipes, large output cannot block the
 * program while the test waits for it to end. runEan128 does the same for the executable named by
 * EAN128_CLI_PATH.
 */
#pragma once
// Runs the real ean128 executable with arguments and standard input, and
// collects what it writes and its exit status.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace clitest {

struct Outcome {
  // Stays -1 if the program could not be started.
  int status = -1;  // exit status; 128 + signal when killed
  std::string out;
  std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a program is started on it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory under the system's temporary one, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ean128-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, hence the modifiable string.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // With an error_code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// `stdoutPath`: where standard output goes instead of being collected.
inline Outcome runProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "", const std::string& stdoutPath = "") {
  TempDir dir;
  const auto in = dir / "stdin";
  const std::filesystem::path out = stdoutPath.empty() ? dir / "stdout" : std::filesystem::path(stdoutPath);
  const auto err = dir / "stderr";
  writeFile(in, input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end with a null pointer.
  argv.push_back(nullptr);

  Outcome outcome;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // For example, signal 11 gives 139, as in a shell.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // A given path is not read back: /dev/full would deliver NULs without end.
  if (stdoutPath.empty()) outcome.out = readFile(out);
  outcome.err = readFile(err);
  return outcome;
}

inline Outcome runEan128(const std::vector<std::string>& args, const std::string& input = "") {
  return runProgram(EAN128_CLI_PATH, args, input);
}

}  // namespace clitest
