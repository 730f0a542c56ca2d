#include "output_files/output_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace output_files {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;
constexpr int kMaxLinks = 40;  // symlinks followed, as the kernel does
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};
// A temporary file of ours left by a run that was killed outright: this old,
// and held by no run, it is removed.
constexpr time_t kStaleSeconds = 60 * 60;
constexpr std::string_view kTempMark = ".ean128-";
constexpr std::size_t kTempRandom = 6;

// Temporary files not yet renamed or removed, so that a signal ending the
// run (Ctrl+C, a kill, a closed pipe) leaves none behind. Changed only while
// those signals are held back, so a name never exists unregistered.
constexpr int kTempSlots = static_cast<int>(kRenamesPerSync) + 2;  // a batch's waiting files, the text, one image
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
  for (int sig : kEndingSignals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;  // ignored stays ignored
    struct sigaction on {};
    on.sa_handler = removeTempsAndDie;
    sigemptyset(&on.sa_mask);
    ::sigaction(sig, &on, nullptr);
  }
}

// The signals that end the run wait while a name is made and registered,
// or renamed and forgotten.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals) sigaddset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// Called with the signals held.
int rememberTemp(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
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

bool isTempName(std::string_view name) {
  const std::size_t tail = kTempMark.size() + kTempRandom;
  if (name.size() < tail + 2 || name[0] != '.') return false;
  if (name.substr(name.size() - tail, kTempMark.size()) != kTempMark) return false;
  for (char c : name.substr(name.size() - kTempRandom)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string randomLetters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kTempRandom] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    const auto seed = static_cast<unsigned long long>(::getpid()) ^ static_cast<unsigned long long>(::time(nullptr)) ^
                      reinterpret_cast<std::uintptr_t>(&bytes);
    for (std::size_t k = 0; k < sizeof bytes; ++k) bytes[k] = static_cast<unsigned char>(seed >> (8 * k));
  }
  std::string letters;
  for (unsigned char b : bytes) letters += kLetters[b % (sizeof kLetters - 1)];
  return letters;
}

// Old temporary files of ours that a kill -9 or a crash left in `directory`:
// our name's form, a regular file of this user, unchanged for an hour and
// locked by no run. Each directory is looked through once a run.
void removeStaleTemps(const std::string& directory) {
  static std::set<std::string> swept;
  if (!swept.insert(directory).second) return;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTempName(entry->d_name)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
        now - st.st_mtime > kStaleSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Unnamed files (O_TMPFILE) get their name at the end through /proc.
bool canNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

std::string tempName(const std::string& directory, const std::string& base) {
  return directory + "/." + base + std::string(kTempMark) + randomLetters();
}

// A new temporary file in `directory`: unnamed where the file system makes
// such files, so that not even a kill -9 leaves it behind; else named by
// tempName() and registered in `slot`. -1 with errno on failure.
int createTemp(const std::string& directory, const std::string& base, std::string& name, int& slot) {
  name.clear();
  slot = -1;
  if (canNameUnnamedFiles()) {
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = tempName(directory, base);
    SignalsHeld held;
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
      slot = rememberTemp(candidate);
      name = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// A file with no name at all in `directory`, for a copy that is only read
// back: unnamed, or named and removed at once.
int createNameless(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name;
  int slot = -1;
  SignalsHeld held;
  const int named = createTemp(directory, "ean128", name, slot);
  if (named >= 0 && !name.empty()) ::unlink(name.c_str());
  forgetTemp(slot);
  return named;
}

// Gives the unnamed file `fd` a temporary name in `directory`, registered in
// `slot`, so that it can be renamed over its target.
bool nameTemp(int fd, const std::string& directory, const std::string& base, std::string& name, int& slot,
              int& errnoValue) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = tempName(directory, base);
    SignalsHeld held;
    const int k = rememberTemp(candidate);
    int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno != EEXIST) linked = ::linkat(fd, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
    if (linked == 0) {
      name = candidate;
      slot = k;
      return true;
    }
    errnoValue = errno;
    forgetTemp(k);
    if (errnoValue != EEXIST) return false;
  }
  errnoValue = EEXIST;
  return false;
}

std::string stagingDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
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
  watchSignals();  // before anything is made
  // A name of NAME_MAX bytes leaves no room for the suffix: the temporary
  // file takes a shorter one.
  tempDir_ = directoryOf(target_);
  const std::size_t slash = target_.rfind('/');
  tempBase_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (tempBase_.size() > 200) tempBase_.resize(200);
  removeStaleTemps(tempDir_);
  fd_ = createTemp(tempDir_, tempBase_, temp_, slot_);
  const int dirErrno = fd_ < 0 ? errno : 0;
  const bool lockedDirectory = dirErrno == EACCES || dirErrno == EPERM;
  if (fd_ < 0 && !(exists && lockedDirectory)) {
    error = lockedDirectory ? "cannot write " + shown_ + ": cannot create files in " + tempDir_ + ": " +
                                  std::strerror(dirErrno)
                            : why(shown_, dirErrno);
    return false;
  }
  if (fd_ < 0) {
    // A file the user may write in a directory he may not: rewritten in
    // place, as `cat > file` would, its new content first put aside in the
    // temporary directory.
    stagedIn_ = stagingDirectory();
    fd_ = createNameless(stagedIn_);
    if (fd_ < 0) {
      error = "cannot write " + shown_ + ": cannot create files in " + tempDir_ + " (" + std::strerror(dirErrno) +
              "), nor a copy in " + stagedIn_ + " (" + std::strerror(errno) + ")";
      stagedIn_.clear();
      return false;
    }
    mode_ = Mode::InPlace;
    return true;
  }
  ::flock(fd_, LOCK_EX | LOCK_NB);  // a live run's file is not stale
  mode_ = Mode::Replace;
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
  if (!stagedIn_.empty()) return why(shown_, errno_) + " (its copy in " + stagedIn_ + ", as " + tempDir_ + " is not writable)";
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
  int err = 0;
  if (temp_.empty() && !nameTemp(fd_, tempDir_, tempBase_, temp_, slot_, err)) {
    fail(err);
    return failed();
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(errno);
    return failed();
  }
  if (batch) {
    batch->waiting_.push_back({temp_, target_, shown_, device_, slot_});
  } else {
    SignalsHeld held;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      fail(errno);
      return failed();
    }
    forgetTemp(slot_);
  }
  slot_ = -1;
  temp_.clear();
  mode_ = Mode::None;
  return true;
}

// The complete new content is in the temporary file: copy it over the old
// file's bytes. Room for all of it is reserved first, so a full disk or a
// quota leaves the old content whole. Should the copy still fail half-way
// (an I/O error), the temporary file is kept, and the message says where
// the whole output is.
bool OutputFile::finishInPlace(std::string& error) {
  int err = 0;
  const int out = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (out < 0) {
    fail(errno);
    error = reason();
    discard();
    return false;
  }
  struct stat was {};
  struct stat now {};
  const bool measured = ::fstat(out, &was) == 0 && ::fstat(fd_, &now) == 0;
  if (!measured) err = errno;
  const off_t size = now.st_size;
  if (measured && size > 0) err = ::posix_fallocate(out, 0, size);
  if (err != 0) {
    // Nothing is overwritten yet: the old content stays whole, at its size.
    struct stat grown {};
    if (measured && ::fstat(out, &grown) == 0 && grown.st_size != was.st_size) (void)::ftruncate(out, was.st_size);
    ::close(out);
    fail(err);
    error = reason();
    discard();
    return false;
  }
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
  }
  if (ok && ::ftruncate(out, size) != 0) err = errno, ok = false;
  if (ok && ::fdatasync(out) != 0) err = errno, ok = false;
  if (::close(out) != 0 && ok) err = errno, ok = false;
  if (!ok) {
    fail(err);
    error = reason();
    int nameErr = 0;
    const std::string& keptIn = stagedIn_.empty() ? tempDir_ : stagedIn_;
    if (temp_.empty() && !nameTemp(fd_, keptIn, tempBase_, temp_, slot_, nameErr)) {
      error += "; the file is partly rewritten";
    } else {
      error += "; the whole output is in " + temp_;
    }
    ::close(fd_);
    fd_ = -1;
    temp_.clear();  // kept
    forgetTemp(slot_);
    slot_ = -1;
    stagedIn_.clear();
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
  if (!temp_.empty()) {
    SignalsHeld held;
    ::unlink(temp_.c_str());
    forgetTemp(slot_);
  }
  slot_ = -1;
  temp_.clear();
  stagedIn_.clear();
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
      forgetTemp(w.slot);
      continue;
    }
    SignalsHeld held;
    if (::rename(w.temp.c_str(), w.target.c_str()) != 0) {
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

}  // namespace output_files
