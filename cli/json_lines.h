#pragma once
// JSON Lines for --format json: one object per input, for scripts and
// spreadsheets. Texts are written as UTF-8; 8-bit symbol strings as the
// Latin-1 characters of their codes, as the text format writes them.

#include <string>
#include <string_view>

#include "cli/label.h"
#include "reading/reading.h"

namespace cli {

// What the input gave to the encoder: the HRI, the data string in hex, the
// symbol as text and as codes, each element string with its title, and the
// GS1 findings that did not refuse it. `latin1`: the input is 8-bit text,
// not UTF-8.
void appendEncodedJson(std::string_view input, bool latin1, const Label& label, std::string& out);

// The same for a symbol string or scanner data read back.
void appendReadJson(std::string_view input, bool latin1, const ReadLabel& label, std::string& out);

// {"input": ..., "error": ...} for an input that failed.
void appendErrorJson(std::string_view input, bool latin1, const std::string& error, std::string& out);

}  // namespace cli
