/*
 * Reads the text of a length option into a number and a unit, checks it against that option's
 * LengthRule, and formats millimetres for messages. parseLength splits off the suffix, looks it up
 * in kUnits, then applies its tests in a fixed order, so the first one that fails picks the
 * message. The same table gives toMm its factors.
 */
#include "drawing/units.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace drawing {
namespace {

struct UnitName {
  std::string_view suffix;
  Unit unit;
  double mmPerUnit;  // 0: not physical
};

// Pixel must stay first: parseLength takes kUnits[0] for a bare number, and nameOf falls back to
// it.
constexpr UnitName kUnits[] = {
    {"px", Unit::Pixel, 0},
    {"mm", Unit::Millimetre, 1},
    {"in", Unit::Inch, kMmPerInch},
    {"pt", Unit::Point, kMmPerInch / 72},
    {"x", Unit::Module, 0},
};

const UnitName& nameOf(Unit unit) {
  for (const UnitName& u : kUnits) {
    if (u.unit == unit) return u;
  }
  return kUnits[0];
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string whole(long long n) { return std::to_string(n); }

// The old message for plain numbers: scripts and people know it.
std::string pixelRange(const LengthRule& rule, std::string_view text) {
  return std::string(rule.option) + (rule.fractions ? " takes pixels from " : " takes a whole number of pixels from ") + (rule.zeroAllowed ? "0" : "1") +
         " to " + whole(rule.maxPixels) + ", not " + quoted(text);
}

}  // namespace

// Gives 0 for pixels and modules, so parseLength asks isPhysical before it compares the result
// with maxMm.
double toMm(const Length& length) { return length.value * nameOf(length.unit).mmPerUnit; }

std::string formatMm(double mm) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", mm);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The zeros stop at the point, so 10 goes from "10.000" to "10." and then "10", keeping its own
  // zero.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string parseLength(std::string_view text, const LengthRule& rule, Length& out) {
  // The unit is the letters at the end, so that a number the option does
  // not take ("1e308mm") is told as such, not as an unknown unit.
  std::size_t digits = text.size();
  while (digits > 0 && (std::isalpha(static_cast<unsigned char>(text[digits - 1])) || text[digits - 1] == ' ')) --digits;
  // Spaces count as part of the suffix: "0.5 mm" gives the suffix " mm", which matches no unit.
  const std::string_view number = text.substr(0, digits);
  const std::string_view suffix = text.substr(digits);
  const UnitName* unit = nullptr;
  if (suffix.empty()) {
    unit = &kUnits[0];
  } else {
    for (const UnitName& u : kUnits) {
      if (u.suffix == suffix) unit = &u;
    }
  }
  if (unit == nullptr || (unit->unit == Unit::Module && !rule.modulesAllowed)) {
    return std::string(rule.option) + ": unknown unit in " + quoted(text) + "; write px, mm, in, pt" +
           (rule.modulesAllowed ? " or x (modules)" : "") + ", e.g. " + std::string(rule.option) +
           (rule.modulesAllowed ? " 10x" : " 0.5mm");
  }
  double value = 0;
  // The fixed format reads no exponent, so "1e308" stops after the 1 and the end test below
  // refuses it.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::fixed);
  const bool wholeUnit = !rule.fractions && (unit->unit == Unit::Pixel || unit->unit == Unit::Module);
  const bool readable = !number.empty() && ec == std::errc() && end == number.data() + number.size() &&
                        std::isfinite(value);
  // For a whole-number option, a bare number gets the pixel range as its answer to every mistake:
  // empty, unreadable, fractional or out of range.
  if (suffix.empty() && !rule.fractions && (!readable || value != std::floor(value) || value < (rule.zeroAllowed ? 0 : 1) ||
                         value > static_cast<double>(rule.maxPixels))) {
    return pixelRange(rule, text);
  }
  if (number.empty()) return std::string(rule.option) + ": " + quoted(text) + " is not a length";
  if (!readable) {
    return std::string(rule.option) + ": the number in " + quoted(text) +
           " is not accepted; write digits with at most one decimal point, as in 0.5mm";
  }
  if (value < 0 || (value == 0 && !rule.zeroAllowed)) {
    return std::string(rule.option) + " must be more than zero" + (rule.zeroAllowed ? " or zero" : "") + ", not " +
           quoted(text);
  }
  if (wholeUnit && value != std::floor(value)) {
    return std::string(rule.option) + ": " + (unit->unit == Unit::Pixel ? "pixels" : "modules") +
           " are whole, not " + quoted(text);
  }
  // toMm reads its value and unit from out, so both are stored before the upper limits are tested.
  // The caller should use out only when the returned string is empty.
  out.value = value;
  out.unit = unit->unit;
  if (unit->unit == Unit::Pixel && value > static_cast<double>(rule.maxPixels)) return pixelRange(rule, text);
  if (unit->unit == Unit::Module && value > static_cast<double>(rule.maxModules)) {
    return std::string(rule.option) + " is at most " + whole(rule.maxModules) + " modules, not " + quoted(text);
  }
  // With maxMm at 25, "1in" becomes 25.4 mm and is refused.
  if (isPhysical(unit->unit) && toMm(out) > rule.maxMm) {
    return std::string(rule.option) + " is at most " + formatMm(rule.maxMm) + " mm, not " + quoted(text);
  }
  return {};
}

}  // namespace drawing
