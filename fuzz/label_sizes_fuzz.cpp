// Any text as a length for each size option, at any resolution, for each
// medium: a usage error or whole pixels within the limits, never a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/label_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  static constexpr cli::LengthRule kRules[] = {
      {"--module", false, false, cli::kMaxModulePixels, 10, 0},
      {"--height", true, false, 10000, 1000, 10000},
      {"--quiet", true, true, 1000, 100, 100},
  };
  const std::string text(reinterpret_cast<const char*>(bytes) + 2, size - 2);
  cli::SizeRequest request;
  std::optional<cli::Length>* slots[] = {&request.module, &request.height, &request.quiet};
  const int which = bytes[0] % 3;
  cli::Length length;
  if (!cli::parseLength(text, kRules[which], length).empty()) return 0;
  if (!(length.value >= 0)) std::abort();
  *slots[which] = length;
  const int dpis[] = {72, 96, 203, 300, 600, 1200, 2400};
  request.dpi = dpis[bytes[1] % 7];
  request.gs1Logistic = (bytes[1] & 0x80) != 0;
  for (cli::Medium medium : {cli::Medium::Image, cli::Medium::Print, cli::Medium::Zpl}) {
    const cli::ResolvedSizes sizes = cli::resolveSizes(request, medium);
    if (!sizes.error.empty()) continue;
    const cli::ImageStyle& s = sizes.style;
    if (s.module < 1 || s.module > cli::kMaxModulePixels || s.height < 1 || s.height > cli::kMaxHeightPixels ||
        !s.quiet || *s.quiet < 0) {
      std::abort();
    }
  }
  return 0;
}
