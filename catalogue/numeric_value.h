#pragma once
// The number a text begins with, as the catalogue's length field, the
// dialog's length box and the check-digit sum read it.

#include <cstdint>
#include <string_view>

namespace catalogue {

// Spaces anywhere are ignored; an optional sign, digits with at most one
// decimal point, an optional exponent (E or D, either case, optionally
// signed). Reading stops at the first character that cannot continue the
// number; no number gives 0. Rounded half to even (12.5 -> 12, 13.5 -> 14).
// Values beyond the 64-bit range saturate at its limits ("1E400" gives
// INT64_MAX, "-1E400" INT64_MIN); callers narrow with the range they need.
std::int64_t numericValue(std::string_view text);

}  // namespace catalogue
