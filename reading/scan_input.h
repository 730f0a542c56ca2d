#pragma once
// What a scanner sends for a GS1 symbol, turned into the data string.

#include <optional>
#include <string>
#include <string_view>

#include "gs1/finding.h"

namespace reading {

// `text`: an optional symbology identifier (]C1 for GS1-128; ]e0, ]d2, ]Q3
// and ]J1, GS1's in other symbologies, are taken the same way), then the
// element strings with GS as separator: the byte 29, or "\x1D" as people type
// it (a backslash is never GS1 data), or `gsText` when given ("<GS>",
// "{GS}": a log's own form, made of characters that GS1 data may hold, so a
// separator only when named). -> FNC1 (207), then the element strings with
// FNC1 for each GS. A separator at the end is dropped, with a warning in
// `warning`. False with a one-line `error` for another identifier, no data,
// a separator before any data, or a byte that no GS1 data holds.
bool dataStringOfScan(std::string_view text, std::string_view gsText, std::string& data,
                      std::optional<gs1::Finding>& warning, std::string& error);

}  // namespace reading
