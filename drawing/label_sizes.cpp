/*
 * Turns requested lengths into whole pixels or dots for one medium, with notices where the result
 * strays from the request or from GS1's ranges. resolveSizes settles the resolution first, then
 * the module, and only then the height, quiet zone and bar reduction, which may be given in
 * modules. It returns at the first error with the style only partly filled, so `error` must be
 * checked before `style` is used. drawnWidthMm expects a style already resolved for the same
 * medium.
 */
#include "drawing/label_sizes.h"

#include <algorithm>
#include <cmath>

namespace drawing {
namespace {

// Half a thousandth of a millimetre: sizes that print alike compare alike.
constexpr double kMmSlack = 0.0005;

// gs1Logistic counts as physical because its default sizes are in millimetres. The bar reduction
// is not consulted, so it does not change an image's default resolution.
bool anyPhysical(const SizeRequest& r) {
  for (const auto* l : {&r.module, &r.height, &r.quiet}) {
    if (*l && isPhysical((*l)->unit)) return true;
  }
  return r.gs1Logistic;
}

std::string at(int dpi) { return " at " + std::to_string(dpi) + " dpi"; }

// Whole pixels of a physical length; `atLeast` rounds up, for minima.
long long pixelsOf(double mm, double perMm, bool atLeast) {
  // The tiny allowance keeps floating-point noise from adding a pixel: 31.75 mm at 300 dpi is
  // exactly 375 pixels, but the product may land a hair above it.
  const double exact = mm * perMm;
  return static_cast<long long>(atLeast ? std::ceil(exact - 1e-9) : std::llround(exact));
}

}  // namespace

double dotsPerMm(int dpi, Medium medium) {
  // The dpi is only nominal for ZPL: 8 dots per mm is really 203.2 dpi. Values other than 203 and
  // 600 get 12, so resolveSizes rejects unsupported ones before calling this.
  if (medium == Medium::Zpl) return dpi == 203 ? 8 : dpi == 600 ? 24 : 12;
  return dpi / kMmPerInch;
}

std::optional<double> drawnWidthMm(std::size_t symbolCharacters, const SizeRequest& request,
                                   const ImageStyle& style, Medium medium) {
  if (medium == Medium::Image && !request.dpi && !anyPhysical(request)) return std::nullopt;
  // Eleven characters make 123 modules; at 6 pixels each with 60 pixel quiet zones that is 858
  // pixels, or 72.64 mm at 300 dpi.
  const long long modules = 11 * static_cast<long long>(symbolCharacters) + 2;
  const long long pixels = modules * style.module + 2 * quietPixels(style);
  return static_cast<double>(pixels) / dotsPerMm(style.dpi, medium);
}

ResolvedSizes resolveSizes(const SizeRequest& request, Medium medium) {
  ResolvedSizes r;
  const bool physical = anyPhysical(request);
  r.dpi = request.dpi ? *request.dpi : (medium == Medium::Image && !physical ? kPixelImageDpi : kDefaultDpi);
  if (medium == Medium::Zpl && r.dpi != 203 && r.dpi != 300 && r.dpi != 600) {
    r.error = "--format zpl needs --dpi 203, 300 or 600, the printer's resolution, not " + std::to_string(r.dpi);
    return r;
  }
  const double perMm = dotsPerMm(r.dpi, medium);
  r.style.dpi = r.dpi;
  const char* pixels = medium == Medium::Zpl ? " dots" : " pixels";
  const auto count = [&](long long n) {
    return std::to_string(n) + (n == 1 ? (medium == Medium::Zpl ? " dot" : " pixel") : pixels);
  };

  // Printed formats have no pixels of their own: their defaults are lengths.
  const bool printed = medium != Medium::Image;
  Length module = request.module.value_or(
      request.gs1Logistic ? Length{kLogisticMinXMm, Unit::Millimetre}
                          : printed ? Length{0.5, Unit::Millimetre} : Length{2, Unit::Pixel});
  Length height = request.height.value_or(
      request.gs1Logistic ? Length{kLogisticHeightMm, Unit::Millimetre}
                          : printed ? Length{15, Unit::Millimetre} : Length{60, Unit::Pixel});
  const Length quiet = request.quiet.value_or(Length{kQuietModules, Unit::Module});

  long long x = static_cast<long long>(module.value);
  if (isPhysical(module.unit)) {
    const double mm = toMm(module);
    // GS1's default is a minimum, so it rounds up: 0.495 mm at 1200 dpi is 23.39 pixels and
    // becomes 24, as 23 would fall short. A module the user gave rounds to the nearest pixel.
    x = std::max(1LL, pixelsOf(mm, perMm, request.gs1Logistic && !request.module));
    const double printedMm = static_cast<double>(x) / perMm;
    // Only a change of more than 5% is reported. For 0.5 mm, 300 dpi gives 6 pixels or 0.508 mm,
    // without a notice; 96 dpi gives 2 pixels or 0.529 mm, with one.
    if (std::fabs(printedMm - mm) > 0.05 * mm) {
      r.notices.push_back("X = " + formatMm(mm) + " mm" + at(r.dpi) + " is " + formatMm(mm * perMm) + pixels +
                          "; printing " + count(x) + ", X = " + formatMm(printedMm) + " mm");
    }
  }
  const long long maxX = medium == Medium::Zpl ? kMaxZplModuleDots : kMaxModulePixels;
  if (x > maxX) {
    const std::string limit = (medium == Medium::Zpl ? "ZPL's ^BY takes at most " : "at most ") + count(maxX) +
                              ", " + formatMm(static_cast<double>(maxX) / perMm) + " mm" + at(r.dpi);
    // Here the module came from GS1's minimum, so the advice is to lower the resolution: at 600
    // dpi ZPL would need 12 dots, over its limit of 10.
    if (request.gs1Logistic && !request.module) {
      r.error = "GS1's logistic label needs X of at least " + formatMm(kLogisticMinXMm) + " mm, " + count(x) +
                at(r.dpi) + "; " + limit + ": make it at " + (medium == Medium::Zpl ? "203 or 300" : "a lower") + " dpi";
    } else {
      r.error = "the module would be " + count(x) + at(r.dpi) + "; " + limit;
    }
    return r;
  }

  long long h = static_cast<long long>(height.value);
  if (height.unit == Unit::Module) h = static_cast<long long>(height.value) * x;
  else if (isPhysical(height.unit)) h = std::max(1LL, pixelsOf(toMm(height), perMm, request.gs1Logistic && !request.height));
  // Checked while still a long long, before the height is narrowed to int below.
  if (h > kMaxHeightPixels) {
    r.error = "the bars would be " + count(h) + " tall" + at(r.dpi) + "; at most " +
              std::to_string(kMaxHeightPixels);
    return r;
  }

  long long q = static_cast<long long>(quiet.value);
  if (quiet.unit == Unit::Module) q = static_cast<long long>(quiet.value) * x;
  else if (isPhysical(quiet.unit)) q = pixelsOf(toMm(quiet), perMm, false);

  double bwr = medium == Medium::Print ? kDefaultPrintBarReduction : 0;
  if (request.barReduction) {
    const Length& given = *request.barReduction;
    bwr = given.unit == Unit::Module ? given.value * static_cast<double>(x)
          : isPhysical(given.unit)   ? toMm(given) * perMm
                                     : given.value;
    // The narrowest bar is one module wide, so the reduction must stay below a module for its
    // width to remain positive.
    if (bwr >= static_cast<double>(x)) {
      r.error = "--bwr of " + formatMm(bwr) + pixels + at(r.dpi) + " would leave no bar: the module is " + count(x);
      return r;
    }
  }
  r.style.barReduction = bwr;

  r.style.module = static_cast<int>(x);
  r.style.height = static_cast<int>(h);
  r.style.quiet = static_cast<int>(q);

  // Departures from GS1's ranges are notices, not errors, so the resolved sizes remain usable.
  if (request.gs1Logistic) {
    const double xMm = static_cast<double>(x) / perMm;
    if (xMm < kLogisticMinXMm - kMmSlack || xMm > kLogisticMaxXMm + kMmSlack) {
      r.notices.push_back("X = " + formatMm(xMm) + " mm is outside GS1's range for logistic labels, " +
                          formatMm(kLogisticMinXMm) + " to " + formatMm(kLogisticMaxXMm) + " mm");
    }
    const double hMm = static_cast<double>(h) / perMm;
    if (hMm < kLogisticHeightMm - kMmSlack) {
      r.notices.push_back("bars " + formatMm(hMm) + " mm tall are shorter than GS1's " +
                          formatMm(kLogisticHeightMm) + " mm for logistic labels");
    }
    // Compared in whole pixels: with a 6 pixel module at 300 dpi, 5 mm rounds to 59 pixels, short
    // of 60, and is reported.
    if (q < kQuietModules * x) {
      r.notices.push_back("quiet zones of " + formatMm(static_cast<double>(q) / perMm) +
                          " mm are narrower than GS1's 10 modules (" +
                          formatMm(static_cast<double>(kQuietModules * x) / perMm) + " mm)");
    }
  }
  return r;
}

}  // namespace drawing
