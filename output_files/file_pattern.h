#pragma once
// Output file names for image outputs: "%d" stands for the input's number
// (line number in a batch, argument number otherwise), "%%" for a percent
// sign. Nothing else in the name is interpreted, and only decimal digits are
// ever put in, so a name can never point anywhere the user did not write.

#include <string>
#include <string_view>

namespace output_files {

// Counts the "%d" in `pattern`; false with `error` for any other use of "%".
bool countNumberSlots(std::string_view pattern, int& slots, std::string& error);

// The pattern with every "%d" replaced by `number` and "%%" by "%".
// `pattern` must have passed countNumberSlots.
std::string expandPattern(std::string_view pattern, long long number);

}  // namespace output_files
