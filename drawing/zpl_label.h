#pragma once
// A symbol as a ZPL II label for a thermal printer: the ^BC field spells
// out our encoder's symbol with ZPL's invocation codes (start, code-set
// switches, FNC1 where ours are), so the printer draws the same bars; it
// adds the check character itself.

#include <string>
#include <string_view>

#include "drawing/image_layout.h"

namespace drawing {

// The ^FD data of a ^BC field in no-mode for `symbol` (start .. stop).
// `hex` is set when the data needs ^FH: a control character, which only a
// Shift into code set A makes.
std::string zplBarcodeData(std::string_view symbol, bool& hex);

// Appends "^XA ... ^XZ" and a newline: the label laid out as the images
// are, in the printer's dots; the caption, when drawn, in its font 0.
// False with `error`, appending nothing, for a label larger than ZPL holds.
bool appendZplLabel(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& out,
                    std::string& error);

}  // namespace drawing
