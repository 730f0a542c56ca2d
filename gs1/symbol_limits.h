#pragma once
// What one GS1-128 symbol can hold: 48 data characters, and 165 mm with its
// quiet zones. GS1's syntax rules hold for every symbology; these are
// GS1-128's own, so they are checked apart.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "gs1/element.h"
#include "gs1/finding.h"

namespace gs1 {

inline constexpr std::size_t kMaxSymbolDataCharacters = 48;
inline constexpr double kMaxSymbolWidthMm = 165.0;

// The data characters of a data string in one symbol: each AI, value and
// FNC1 separator; not the leading FNC1 nor a SHIFT, which are no data.
std::size_t symbolDataCharacters(std::string_view data);

// An error when `data` holds more than 48 data characters, with where its
// element strings could be cut into symbols that each fit: "60 data
// characters; one GS1-128 symbol holds at most 48: two symbols fit, cut
// before (21) (38 and 21)".
std::optional<Finding> dataLengthFault(std::string_view data);
// The same, for a caller that has parsed `data` already: `elements` are its
// element strings, or none when it did not parse.
std::optional<Finding> dataLengthFault(std::string_view data, std::span<const Element> elements);

// An error when a symbol drawn `widthMm` wide, quiet zones included, is
// wider than GS1-128 allows.
std::optional<Finding> symbolWidthFault(double widthMm);

}  // namespace gs1
