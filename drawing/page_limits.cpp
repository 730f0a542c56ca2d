/*
 * Compares a page's two sides with its format's limit and words the refusal. Both functions only
 * build a message, empty when the page fits, so stopping the output is up to the caller.
 */
#include "drawing/page_limits.h"

#include "drawing/units.h"

namespace drawing {
namespace {

// "22000440", "1200.5": as lengths are written, at most three decimals.
std::string points(double value) { return formatMm(value); }

}  // namespace

std::string pageLimitError(VectorFormat format, double widthPoints, double heightPoints) {
  const bool pdf = format == VectorFormat::Pdf;
  const double limit = pdf ? kPdfMaxPoints : kEpsMaxPoints;
  // The limits are inclusive: a PDF page of exactly 14400 pt passes, and one side over is enough
  // to refuse it.
  if (widthPoints <= limit && heightPoints <= limit) return {};
  return std::string("the ") + (pdf ? "PDF" : "EPS") + " page would be " + points(widthPoints) + " x " +
         points(heightPoints) + " pt; " +
         (pdf ? "a PDF page is at most 14400 pt (200 in) a side"
              : "an EPS page is at most " + points(kEpsMaxPoints) +
                    " pt a side, where PostScript's numbers still place a bar to the point");
}

std::string zplLimitError(long long widthDots, long long lengthDots) {
  if (widthDots <= kZplMaxDots && lengthDots <= kZplMaxDots) return {};
  return "the ZPL label would be " + std::to_string(widthDots) + " x " + std::to_string(lengthDots) +
         " dots; ZPL's ^PW, ^LL and ^FO take at most " + std::to_string(kZplMaxDots);
}

}  // namespace drawing
