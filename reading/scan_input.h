#pragma once
// What a scanner sends for a GS1 symbol, turned into the data string.

#include <string>
#include <string_view>

namespace cli {

// `text`: an optional symbology identifier (]C1 for GS1-128; ]d2, ]Q3 and ]e0,
// GS1's in other symbologies, are taken the same way), then the element
// strings with GS as separator: the byte 29, or "\x1D" or "<GS>" as people
// type it in logs. -> FNC1 (207), then the element strings with FNC1 for
// each GS. False with a one-line `error` for another identifier, no data,
// or a byte that no GS1 data holds.
bool dataStringOfScan(std::string_view text, std::string& data, std::string& error);

}  // namespace cli
