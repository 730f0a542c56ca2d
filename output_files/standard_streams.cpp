#include "output_files/standard_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace output_files {
namespace {

// Whether `fd` was closed; if so it now reads or writes /dev/null.
bool reopenIfClosed(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  const int got = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (got >= 0 && got != fd) {  // a lower descriptor was closed too
    ::dup2(got, fd);
    ::close(got);
  }
  return true;
}

}  // namespace

StandardStreams guardStandardStreams() {
  StandardStreams streams;
  streams.inputClosed = reopenIfClosed(STDIN_FILENO);
  streams.outputClosed = reopenIfClosed(STDOUT_FILENO);
  reopenIfClosed(STDERR_FILENO);
  return streams;
}

}  // namespace output_files
