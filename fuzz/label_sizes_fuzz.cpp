// Any text as a length for each size option, at any resolution, for each
// medium: a usage error or whole pixels within the limits, never a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/label_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  static constexpr drawing::LengthRule kRules[] = {
      {"--module", false, false, drawing::kMaxModulePixels, 10, 0},
      {"--height", true, false, 10000, 1000, 10000},
      {"--quiet", true, true, 1000, 100, 100},
  };
  // The first two bytes pick the option, resolution and flag, so the length text starts at the
  // third.
  const std::string text(reinterpret_cast<const char*>(bytes) + 2, size - 2);
  drawing::SizeRequest request;
  // In the order of kRules, so that one index picks both the rule and the field of request that
  // its length fills.
  std::optional<drawing::Length>* slots[] = {&request.module, &request.height, &request.quiet};
  const int which = bytes[0] % 3;
  drawing::Length length;
  if (!drawing::parseLength(text, kRules[which], length).empty()) return 0;
  // The negated form also catches a NaN, which a test for value < 0 would let pass.
  if (!(length.value >= 0)) std::abort();
  *slots[which] = length;
  const int dpis[] = {72, 96, 203, 300, 600, 1200, 2400};
  request.dpi = dpis[bytes[1] % 7];
  // The top bit counts in the remainder above too: 0x80 is 128, and 128 % 7 = 2 gives 203 dpi with
  // the flag set.
  request.gs1Logistic = (bytes[1] & 0x80) != 0;
  for (drawing::Medium medium : {drawing::Medium::Image, drawing::Medium::Print, drawing::Medium::Zpl}) {
    const drawing::ResolvedSizes sizes = drawing::resolveSizes(request, medium);
    // A refusal for one medium is a valid answer, and the next medium is still tried.
    if (!sizes.error.empty()) continue;
    const drawing::ImageStyle& s = sizes.style;
    if (s.module < 1 || s.module > drawing::kMaxModulePixels || s.height < 1 || s.height > drawing::kMaxHeightPixels ||
        !s.quiet || *s.quiet < 0) {
      std::abort();
    }
  }
  return 0;
}
