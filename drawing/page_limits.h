#pragma once
// The largest page each printed format holds. Past it a reader cuts the
// page without a word, or cannot place the bars, so a label beyond it is refused, with the
// limit in the message. Every page a printed format writes is checked here.

#include <string>

#include "drawing/vector_document.h"

namespace drawing {

// PDF's own limit, without a UserUnit (which is not written): 200 in.
inline constexpr double kPdfMaxPoints = 14400;
// Past 2^23 points PostScript's single-precision numbers no longer hold a
// bar's edge to the point.
inline constexpr double kEpsMaxPoints = 8388000;
// ZPL's ^PW, ^LL and ^FO take at most 32000 dots.
inline constexpr long long kZplMaxDots = 32000;

// Empty when a page of `widthPoints` by `heightPoints` fits `format`;
// otherwise "the PDF page would be ... pt; ...".
std::string pageLimitError(VectorFormat format, double widthPoints, double heightPoints);

// The same for a ZPL label, in the printer's dots.
std::string zplLimitError(long long widthDots, long long lengthDots);

}  // namespace drawing
