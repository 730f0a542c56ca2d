#pragma once
// JSON Lines for --format json: one object per input, for scripts and
// spreadsheets. Texts are written as UTF-8; 8-bit symbol strings as the
// Latin-1 characters of their codes, as the text format writes them.

#include <string>
#include <string_view>

#include "reading/label_result.h"

namespace cli {

// One object for an encoded or read label: the input, the HRI (null for
// raw data that does not split into element strings), the data string in
// hex, the symbol as text and as codes (null for scanner data), each element
// string with its title, and the label's GS1 findings. `latin1`: the input
// is 8-bit text, not UTF-8.
void appendLabelJson(std::string_view input, bool latin1, const reading::Label& label, std::string& out);

// {"input": ..., "error": ...} for an input that failed.
void appendErrorJson(std::string_view input, bool latin1, const std::string& error, std::string& out);

}  // namespace cli
