#pragma once
// From the sizes asked on the command line to whole pixels (or printer
// dots): the module, the bar height, the quiet zones, and what the pixels
// measure. Bars must not vary in width, so a module is a whole number of
// pixels; what rounding does to it is said.

#include <optional>
#include <string>
#include <vector>

#include "drawing/image_layout.h"
#include "drawing/units.h"

namespace drawing {

// Images keep their pixel sizes; printed formats default to physical ones
// and to bars half a pixel narrower, which both rules of rasterising (a
// pixel whose centre is inside, a pixel touched at all) draw exact at the
// label's resolution.
enum class Medium { Image, Print, Zpl };

struct SizeRequest {
  std::optional<Length> module;
  std::optional<Length> height;
  std::optional<Length> quiet;
  std::optional<int> dpi;
  std::optional<Length> barReduction;  // --bwr
  bool gs1Logistic = false;
};

struct ResolvedSizes {
  ImageStyle style;                  // module, height, quiet and dpi set
  int dpi = 0;                       // the resolution used
  std::vector<std::string> notices;  // for standard error
  std::string error;                 // a usage error; empty when usable
};

inline constexpr int kMinDpi = 72;
inline constexpr int kMaxDpi = 2400;
inline constexpr int kDefaultDpi = 300;
inline constexpr int kPixelImageDpi = 96;  // images sized in pixels alone
inline constexpr int kMaxModulePixels = 100;
inline constexpr int kMaxZplModuleDots = 10;  // ^BY's limit
inline constexpr long long kMaxHeightPixels = 100'000;

// GS1's logistic labels.
inline constexpr double kDefaultPrintBarReduction = 0.5;  // pixels

inline constexpr double kLogisticMinXMm = 0.495;
inline constexpr double kLogisticMaxXMm = 1.016;
inline constexpr double kLogisticHeightMm = 31.75;

// Pixels (dots) per millimetre at `dpi`. ZPL printers' dots are 1/8,
// 1/12 and 1/24 mm.
double dotsPerMm(int dpi, Medium medium);

// How wide a symbol string of `symbolCharacters` (start to stop) is drawn,
// in mm, quiet zones included (11 modules a character, 13 the stop);
// nothing for an image sized in pixels alone, which has no size on paper.
std::optional<double> drawnWidthMm(std::size_t symbolCharacters, const SizeRequest& request,
                                   const ImageStyle& style, Medium medium);

ResolvedSizes resolveSizes(const SizeRequest& request, Medium medium);

}  // namespace drawing
