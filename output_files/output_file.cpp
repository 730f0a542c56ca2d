#include "output_files/output_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;
constexpr int kMaxLinks = 40;  // symlinks followed, as the kernel does

// Temporary files not yet renamed or removed, so that a signal ending the
// run (Ctrl+C, a kill, a closed pipe) leaves none behind. Written only
// between signals' reads: a slot's path is set before it is marked used.
constexpr int kTempSlots = 300;  // a batch's waiting files, the text, one image
struct TempSlot {
  volatile std::sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
TempSlot gTempSlots[kTempSlots];

extern "C" void removeTempsAndDie(int signal) {
  for (TempSlot& slot : gTempSlots) {
    if (slot.used) ::unlink(slot.path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void watchSignals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;  // ignored stays ignored
    struct sigaction on {};
    on.sa_handler = removeTempsAndDie;
    sigemptyset(&on.sa_mask);
    ::sigaction(sig, &on, nullptr);
  }
}

int rememberTemp(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  watchSignals();
  for (int k = 0; k < kTempSlots; ++k) {
    if (gTempSlots[k].used) continue;
    std::memcpy(gTempSlots[k].path, path.c_str(), path.size() + 1);
    gTempSlots[k].used = 1;
    return k;
  }
  return -1;
}

void forgetTemp(int slot) {
  if (slot >= 0) gTempSlots[slot].used = 0;
}

std::string why(const std::string& shown, int errnoValue) {
  return "cannot write " + shown + ": " + std::strerror(errnoValue);
}

// Standard output and the other open descriptors by their usual names: the
// descriptor itself is written, so a shell's redirection (>>, a pipe) holds.
int descriptorOf(const std::string& name) {
  if (name == "-" || name == "/dev/stdout") return STDOUT_FILENO;
  if (name == "/dev/stderr") return STDERR_FILENO;
  for (std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    int fd = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, fd);
    if (ec == std::errc() && end == last && fcntl(fd, F_GETFD) != -1) return fd;
  }
  return -1;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a chain of symlinks ends at, existing or not; false on a loop.
bool followLinks(std::string path, std::string& out, int& errnoValue) {
  for (int k = 0; k < kMaxLinks; ++k) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = path;
      return true;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) {
      errnoValue = errno;
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    path = link[0] == '/' ? link : directoryOf(path) + "/" + link;
  }
  errnoValue = ELOOP;
  return false;
}

mode_t newFileMode() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

bool writeAll(int fd, const char* data, std::size_t size, int& errnoValue) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      errnoValue = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& target, std::string& error) {
  discard();
  shown_ = target;
  errno_ = 0;
  standardOutput_ = false;
  buffer_.clear();
  if (const int fd = descriptorOf(target); fd >= 0) {
    mode_ = Mode::Stdout;
    fd_ = fd;
    standardOutput_ = fd == STDOUT_FILENO;
    interactive_ = ::isatty(fd) == 1;
    return true;
  }
  int err = 0;
  if (!followLinks(target, target_, err)) {
    error = why(shown_, err);
    return false;
  }
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    error = why(shown_, EISDIR);
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
      error = why(shown_, errno);
      return false;
    }
    mode_ = Mode::Direct;
    return true;
  }

  // A file the user may not write is not replaced behind its back.
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    error = why(shown_, errno);
    return false;
  }
  // A name of NAME_MAX bytes leaves no room for the suffix: the temporary
  // file takes a shorter one.
  const std::string directory = directoryOf(target_);
  const std::size_t slash = target_.rfind('/');
  std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (base.size() > 200) base.resize(200);
  temp_ = directory + "/." + base + ".XXXXXX";
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error = why(shown_, errno);
    temp_.clear();
    return false;
  }
  mode_ = Mode::Replace;
  slot_ = rememberTemp(temp_);
  // The new file keeps the old one's mode and owner; where it could not keep
  // the owner, or the old file has other names, the old file is rewritten.
  if (exists) {
    ::fchmod(fd_, old.st_mode & 07777);
    const bool sameOwner = old.st_uid == ::geteuid() && old.st_gid == ::getegid();
    if (old.st_nlink > 1 || (!sameOwner && ::fchown(fd_, old.st_uid, old.st_gid) != 0)) mode_ = Mode::InPlace;
  } else {
    ::fchmod(fd_, newFileMode());
  }
  struct stat made {};
  if (::fstat(fd_, &made) == 0) device_ = made.st_dev;
  return true;
}

bool OutputFile::fail(int errnoValue) {
  if (errno_ == 0) errno_ = errnoValue;
  return false;
}

bool OutputFile::write(std::string_view bytes) {
  if (errno_ != 0 || fd_ < 0) return false;
  if (buffer_.size() + bytes.size() > kBlock && !flush()) return false;
  if (bytes.size() >= kBlock) {
    int err = 0;
    return writeAll(fd_, bytes.data(), bytes.size(), err) || fail(err);
  }
  buffer_ += bytes;
  return true;
}

bool OutputFile::flush() {
  if (errno_ != 0 || fd_ < 0) return false;
  int err = 0;
  const bool ok = writeAll(fd_, buffer_.data(), buffer_.size(), err);
  buffer_.clear();
  return ok || fail(err);
}

std::string OutputFile::reason() const {
  if (standardOutput_) return std::string("cannot write to standard output: ") + std::strerror(errno_);
  return why(shown_, errno_);
}

bool OutputFile::close(std::string& error, RenameBatch* batch) {
  if (fd_ < 0) {
    error = why(shown_, EBADF);
    return false;
  }
  flush();
  const auto failed = [&] {
    error = reason();
    discard();
    return false;
  };
  switch (mode_) {
    case Mode::Stdout:
      fd_ = -1;
      mode_ = Mode::None;
      if (errno_ != 0) return failed();
      return true;
    case Mode::Direct: {
      const int fd = fd_;
      fd_ = -1;
      mode_ = Mode::None;
      if (::close(fd) != 0) fail(errno);
      if (errno_ != 0) {
        error = reason();
        return false;
      }
      return true;
    }
    case Mode::InPlace:
      if (errno_ != 0) return failed();
      return finishInPlace(error);
    case Mode::Replace:
      break;
    case Mode::None:
      return false;
  }
  if (errno_ == 0 && !batch && ::fdatasync(fd_) != 0) fail(errno);
  if (errno_ != 0) return failed();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(errno);
    return failed();
  }
  if (batch) {
    batch->waiting_.push_back({temp_, target_, shown_, device_, slot_});
  } else if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    fail(errno);
    return failed();
  } else {
    forgetTemp(slot_);
  }
  slot_ = -1;
  temp_.clear();
  mode_ = Mode::None;
  return true;
}

// The complete new content is in the temporary file: copy it over the old
// file's bytes. Should that fail half-way, the temporary file is kept, and
// the message says where the whole output is.
bool OutputFile::finishInPlace(std::string& error) {
  int err = 0;
  const int out = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (out < 0) {
    fail(errno);
    error = reason();
    discard();
    return false;
  }
  off_t size = 0;
  bool ok = ::lseek(fd_, 0, SEEK_SET) == 0;
  if (!ok) err = errno;
  std::string block(kBlock, '\0');
  while (ok) {
    const ssize_t n = ::read(fd_, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) err = errno, ok = false;
      break;
    }
    ok = writeAll(out, block.data(), static_cast<std::size_t>(n), err);
    size += n;
  }
  if (ok && ::ftruncate(out, size) != 0) err = errno, ok = false;
  if (ok && ::fdatasync(out) != 0) err = errno, ok = false;
  if (::close(out) != 0 && ok) err = errno, ok = false;
  if (!ok) {
    fail(err);
    error = reason() + "; the whole output is in " + temp_;
    ::close(fd_);
    fd_ = -1;
    temp_.clear();  // kept
    forgetTemp(slot_);
    slot_ = -1;
    mode_ = Mode::None;
    return false;
  }
  discard();
  return true;
}

void OutputFile::discard() {
  // Written straight to its target, what came so far is the output.
  if (mode_ == Mode::Stdout || mode_ == Mode::Direct) flush();
  if (fd_ >= 0 && mode_ != Mode::Stdout) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  forgetTemp(slot_);
  slot_ = -1;
  temp_.clear();
  mode_ = Mode::None;
  buffer_.clear();
}

RenameBatch::~RenameBatch() {
  for (const Waiting& w : waiting_) {
    ::unlink(w.temp.c_str());
    forgetTemp(w.slot);
  }
}

std::vector<RenameBatch::Failure> RenameBatch::finish() {
  std::vector<Failure> failures;
  // One sync for each file system holding files of the batch.
  std::set<dev_t> synced;
  std::set<dev_t> unsynced;
  int syncErrno = 0;
  for (const Waiting& w : waiting_) {
    if (synced.count(w.device) || unsynced.count(w.device)) continue;
    const int dir = ::open(directoryOf(w.temp).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0 && ::syncfs(dir) == 0) {
      synced.insert(w.device);
    } else {
      syncErrno = errno;
      unsynced.insert(w.device);
    }
    if (dir >= 0) ::close(dir);
  }
  for (const Waiting& w : waiting_) {
    if (unsynced.count(w.device)) {
      ::unlink(w.temp.c_str());
      failures.push_back({why(w.shown, syncErrno)});
    } else if (::rename(w.temp.c_str(), w.target.c_str()) != 0) {
      failures.push_back({why(w.shown, errno)});
      ::unlink(w.temp.c_str());
    }
    forgetTemp(w.slot);
  }
  waiting_.clear();
  return failures;
}

void removeStaleFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

}  // namespace cli
