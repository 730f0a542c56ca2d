#pragma once
// The GS1 modulo-10 check digit.

#include <string_view>

namespace gs1 {

// From the rightmost character as position 1, odd positions weigh 3 and even
// positions 1; characters that are not digits count 0. Any length: the sum
// is formed at full width. Returns '0'..'9'.
char checkDigit(std::string_view digits);

}  // namespace gs1
