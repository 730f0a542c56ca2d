#pragma once
// Lengths on the command line: a number and a unit, "0.5mm", "10x", "3".
// A bare number is pixels, whatever the resolution.

#include <string>
#include <string_view>

namespace drawing {

enum class Unit { Pixel, Millimetre, Inch, Point, Module };

struct Length {
  double value = 0;
  Unit unit = Unit::Pixel;
};

inline constexpr double kMmPerInch = 25.4;

inline bool isPhysical(Unit unit) { return unit == Unit::Millimetre || unit == Unit::Inch || unit == Unit::Point; }

// What one option accepts. Pixels and modules are whole numbers.
struct LengthRule {
  std::string_view option;  // "--module", for the messages
  bool modulesAllowed;      // "10x": a multiple of the module width
  bool zeroAllowed;
  long long maxPixels;
  double maxMm;
  long long maxModules;
  bool fractions = false;  // pixels and modules may have decimals
};

// Empty on success, else the usage error to show.
std::string parseLength(std::string_view text, const LengthRule& rule, Length& out);

// Millimetres of a physical length.
double toMm(const Length& length);

// "0.508", "31.75", "2": at most three decimals, no trailing zeros.
std::string formatMm(double mm);

}  // namespace drawing
