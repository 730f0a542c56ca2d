#include "cli/shipped_catalogue.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

bool isShippedCatalogue(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) == shipped::kBytes.size();
  // Compared a block at a time: a file that grew reads longer than the
  // shipped bytes, one that shrank reads shorter.
  for (std::size_t at = 0; same;) {
    char block[4096];
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = n == 0 && at == shipped::kBytes.size();
      break;
    }
    const auto got = static_cast<std::size_t>(n);
    same = got <= shipped::kBytes.size() - at && std::memcmp(block, shipped::kBytes.data() + at, got) == 0;
    at += got;
  }
  ::close(fd);
  return same;
}

AiIndex shippedAiIndex() { return AiIndex(shipped::kSlots, shipped::others()); }

}  // namespace cli
