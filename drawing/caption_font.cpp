/*
 * Turns the caption font's outline strings into pixel coverage and keeps the result for each size.
 * glyphCoverage parses one outline, finds its box in whole pixels and replays the steps into a
 * CoverageRaster; CaptionFont::glyphs calls it for characters not yet ready at that size and
 * converts the shares to bytes. Since glyphs() changes the cache, calls on one CaptionFont from
 * several threads need a lock around them.
 */
#include "drawing/caption_font.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/caption_outlines.h"
#include "drawing/coverage_raster.h"

namespace drawing {
namespace {

// One operator of an outline in PDF's path operators (m, l, c, h), with
// the numbers before it, in font units.
struct PathStep {
  char op = 0;
  // Also counts numbers past the sixth, which n does not keep, so an m, l or c with too many fails
  // the exact counts tested in glyphCoverage.
  int count = 0;
  int n[6] = {};
};

// The numbers come before their operator: "10 20 m" gives one step with op m, count 2 and n
// starting 10, 20.
std::vector<PathStep> parseOutline(std::string_view path) {
  std::vector<PathStep> steps;
  steps.reserve(64);
  PathStep step;
  const char* at = path.data();
  const char* end = at + path.size();
  while (at < end) {
    const char c = *at;
    if (c == ' ') {
      ++at;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const bool negative = c == '-';
      if (negative) ++at;
      // The bound in the loop keeps the value under ten million, well inside an int; digits beyond
      // that would start another number.
      int value = 0;
      while (at < end && *at >= '0' && *at <= '9' && value < 1'000'000) value = value * 10 + (*at++ - '0');
      if (step.count < 6) step.n[step.count] = negative ? -value : value;
      ++step.count;
    } else {
      step.op = c;
      steps.push_back(step);
      // Starts the next step empty, or its numbers would be added after those of this one.
      step = PathStep{};
      ++at;
    }
  }
  return steps;
}

}  // namespace

GlyphCoverage glyphCoverage(unsigned char code, int pixels) {
  GlyphCoverage out;
  if (code < 32 || code > 126 || pixels < 1) return out;
  const std::vector<PathStep> steps = parseOutline(kCaptionOutlines[code - 32]);
  const double scale = static_cast<double>(pixels) / kCaptionUnitsPerEm;
  // The box of every point, control points too: the curves keep inside it.
  int minX = std::numeric_limits<int>::max(), minY = minX;
  int maxX = std::numeric_limits<int>::min(), maxY = maxX;
  for (const PathStep& step : steps) {
    for (int k = 0; k + 1 < std::min(step.count, 6); k += 2) {
      minX = std::min(minX, step.n[k]);
      maxX = std::max(maxX, step.n[k]);
      minY = std::min(minY, step.n[k + 1]);
      maxY = std::max(maxY, step.n[k + 1]);
    }
  }
  // An outline without points never moves the limits, so the glyph stays empty with a zero box.
  if (minX > maxX) return out;
  // The box is rounded outwards so that no point falls outside the raster. If x runs from 0.6 to
  // 5.2 pixels, left is 0 and width 6; if y runs from -0.2 to 7.3, top is 8 and rows 9.
  out.left = static_cast<int>(std::floor(minX * scale));
  out.top = static_cast<int>(std::ceil(maxY * scale));
  out.width = static_cast<int>(std::ceil(maxX * scale)) - out.left;
  out.rows = out.top - static_cast<int>(std::floor(minY * scale));
  // Font units, y up, to the glyph's pixels, y down.
  const auto px = [&](int x) { return x * scale - out.left; };
  const auto py = [&](int y) { return out.top - y * scale; };
  CoverageRaster raster(out.width, out.rows);
  for (const PathStep& step : steps) {
    const int* n = step.n;
    if (step.op == 'm' && step.count == 2) raster.moveTo(px(n[0]), py(n[1]));
    if (step.op == 'l' && step.count == 2) raster.lineTo(px(n[0]), py(n[1]));
    if (step.op == 'c' && step.count == 6) raster.cubicTo(px(n[0]), py(n[1]), px(n[2]), py(n[3]), px(n[4]), py(n[5]));
    if (step.op == 'h') raster.close();
  }
  out.coverage = raster.coverage();
  return out;
}

const GlyphSet& CaptionFont::glyphs(int pixels, std::string_view text) {
  pixels = std::max(pixels, 1);
  auto found = sizes_.find(pixels);
  if (found == sizes_.end()) {
    GlyphSet set;
    set.mono = pixels >= kMonoFromPixels;
    // A monospaced font: every glyph advances as far, to the nearest pixel.
    set.advance = (kCaptionAdvance * pixels + kCaptionUnitsPerEm / 2) / kCaptionUnitsPerEm;
    // A std::map does not move its entries when others are added, so references returned for
    // earlier sizes stay valid.
    found = sizes_.emplace(pixels, std::move(set)).first;
  }
  GlyphSet& set = found->second;
  for (const char c : text) {
    const int code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126 || set.ready[static_cast<std::size_t>(code - 32)]) continue;
    // A flag of its own is needed because a blank glyph's coverage is empty even after it has been
    // drawn. Setting it here also means a character repeated in `text` is drawn once.
    set.ready[static_cast<std::size_t>(code - 32)] = true;
    const GlyphCoverage shape = glyphCoverage(static_cast<unsigned char>(code), pixels);
    Glyph& glyph = set.glyphs[static_cast<std::size_t>(code - 32)];
    glyph.left = shape.left;
    glyph.top = shape.top;
    glyph.width = shape.width;
    glyph.rows = shape.rows;
    glyph.coverage.resize(shape.coverage.size());
    std::transform(shape.coverage.begin(), shape.coverage.end(), glyph.coverage.begin(), [&](float share) {
      if (set.mono) return static_cast<unsigned char>(share >= 0.5f ? 255 : 0);
      // Shares do not exceed 1, so the result fits a byte: 0.25 becomes 63.75 and rounds to 64.
      return static_cast<unsigned char>(std::lround(share * 255));
    });
  }
  return set;
}

}  // namespace drawing
