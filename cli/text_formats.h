#pragma once
// The one place a label, encoded or read back, becomes a line of a text
// format: text, codes, hri, hex or json.

#include <string>
#include <string_view>

#include "cli/options.h"
#include "reading/label_result.h"

namespace cli {

// Appends `label` in `format` to `out`, without a line end; false (nothing
// appended) for the drawn formats. `latin1`: text is written as raw 8-bit
// bytes; `inputLatin1`: json takes the input as 8-bit text. `refused`: GS1's
// errors stand against the label, so no HRI is written for it.
bool appendTextFormat(Format format, bool latin1, std::string_view input, bool inputLatin1, const reading::Label& label,
                      bool refused, std::string& out);

}  // namespace cli
