#include "cli/shipped_catalogue.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

bool isShippedCatalogue(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) == shipped::kBytes.size();
  if (same) {
    std::string bytes(shipped::kBytes.size() + 1, '\0');  // one more: a file that grew reads longer
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    same = got == shipped::kBytes.size() && std::memcmp(bytes.data(), shipped::kBytes.data(), got) == 0;
  }
  ::close(fd);
  return same;
}

AiIndex shippedAiIndex() { return AiIndex(shipped::kSlots, shipped::others()); }

}  // namespace cli
