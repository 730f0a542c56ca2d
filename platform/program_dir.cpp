/*
 * Finds the executable's directory through Linux's /proc link; a failed lookup gives an empty
 * path, not an exception.
 */
#include "platform/program_dir.h"

#include <system_error>

namespace platform {

std::filesystem::path programDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec || !self.is_absolute() ? std::filesystem::path() : self.parent_path();
}

}  // namespace platform
