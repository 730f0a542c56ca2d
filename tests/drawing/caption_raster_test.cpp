// The coverage rasteriser on shapes whose coverage is known exactly, and
// the caption's glyphs against their outlines: the ink adds up to each
// outline's area, and the holes of 0, 8, B and the like stay open.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/caption_font.h"
#include "drawing/caption_outlines.h"
#include "drawing/coverage_raster.h"

namespace {

// Checks the coverage rasteriser and the glyphs drawn with it against figures found by other
// means. A table of small polygons goes through polygon into a CoverageRaster, whose result is
// compared pixel by pixel. Glyphs are held against their outline text: outlineArea integrates that
// text without the rasteriser, so an error in drawing cannot cancel itself out, and holes counts
// the enclosed blank regions by flood fill. The last test covers the switch of CaptionFont from
// grey to black and white glyphs.
struct Point {
  double x, y;
};

// Needs at least one point, as the first is read unconditionally. The closing edge comes from
// close(), so a contour lists each corner once.
void polygon(drawing::CoverageRaster& raster, const std::vector<Point>& points) {
  raster.moveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) raster.lineTo(points[i].x, points[i].y);
  raster.close();
}

// Coverage holds width * height values, row by row, with y growing downwards: pixel (x, y) is at y
// * width + x. In the diagonal across two pixels the shape's height falls as 1 - x/2, which
// averages 0.75 over the first pixel and 0.25 over the second.
struct ShapeCase {
  const char* name;
  int width, height;
  std::vector<std::vector<Point>> contours;
  std::vector<float> coverage;  // rows from the top
};

TEST(CoverageRaster, ShapesWithKnownCoverage) {
  const std::vector<ShapeCase> cases = {
      {"a square on the grid", 4, 3, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0}},
      {"wound the other way", 4, 3, {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0}},
      {"edges half a pixel off", 3, 1, {{{0.5, 0}, {2.5, 0}, {2.5, 1}, {0.5, 1}}}, {0.5, 1, 0.5}},
      {"a quarter pixel off, up and down", 1, 2, {{{0, 0.25}, {1, 0.25}, {1, 1.75}, {0, 1.75}}}, {0.75, 0.75}},
      {"half a pixel cut on its diagonal", 2, 1, {{{0, 0}, {1, 0}, {1, 1}}}, {0.5, 0}},
      {"a diagonal across two pixels", 2, 1, {{{0, 0}, {2, 0}, {0, 1}}}, {0.75, 0.25}},
      {"overlapping contours wound alike: nonzero, never more than full",
       3, 1, {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{1, 0}, {3, 0}, {3, 1}, {1, 1}}}, {1, 1, 1}},
      {"a hole wound the other way stays empty",
       3, 3, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, {1, 1, 1, 1, 0, 1, 1, 1, 1}},
      {"clipped where it leaves the grid", 2, 2, {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}, {1, 0, 0, 0}},
      {"nothing where nothing is drawn", 2, 1, {}, {0, 0}},
  };
  for (const ShapeCase& c : cases) {
    drawing::CoverageRaster raster(c.width, c.height);
    for (const auto& contour : c.contours) polygon(raster, contour);
    const std::vector<float> got = raster.coverage();
    // Stops the test on a wrong size, since the loop below indexes both vectors by the same i.
    ASSERT_EQ(got.size(), c.coverage.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.coverage[i], 1e-6) << c.name << ", pixel " << i;
  }
}

TEST(CoverageRaster, CurvesFollowACircle) {
  // Four cubics, the usual circle of radius 8 around (10, 10).
  const double r = 8, k = 0.5522847498 * r, cx = 10, cy = 10;
  // The circle spans 2 to 18 both ways, so nothing is clipped and the sum is its whole area, about
  // 201 pixels.
  drawing::CoverageRaster raster(20, 20);
  // No close() is needed: the fourth cubic ends where the first began.
  raster.moveTo(cx + r, cy);
  raster.cubicTo(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
  raster.cubicTo(cx - k, cy + r, cx - r, cy + k, cx - r, cy);
  raster.cubicTo(cx - r, cy - k, cx - k, cy - r, cx, cy - r);
  raster.cubicTo(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
  const std::vector<float> got = raster.coverage();
  const double total = std::accumulate(got.begin(), got.end(), 0.0);
  // The lines a curve is cut into run a little inside it: within 1%.
  EXPECT_NEAR(total, M_PI * r * r, 0.01 * M_PI * r * r);
  EXPECT_FLOAT_EQ(got[10 * 20 + 10], 1.0f) << "the middle";
  EXPECT_FLOAT_EQ(got[0], 0.0f) << "a corner";
}

// The area inside an outline, exactly: the integral of x dy along every
// segment; a cubic's x(t) y'(t) is of degree 5, which three-point
// Gauss-Legendre integrates without error.
double outlineArea(const std::string& path) {
  // Operands come before their operator: numbers gather in n until a letter uses them. Contours
  // wound opposite ways get opposite signs, so a hole subtracts itself, and the absolute value at
  // the end drops the overall direction.
  std::istringstream in(path);
  std::vector<double> n;
  double area = 0, startX = 0, startY = 0, x = 0, y = 0;
  const auto line = [&](double toX, double toY) {
    // Along a straight segment the integral of x dy is the mean x times the change in y.
    area += 0.5 * (x + toX) * (toY - y);
    x = toX;
    y = toY;
  };
  std::string token;
  while (in >> token) {
    if (token == "m") {
      // Closes the contour before this one if it was left open; at the first m everything is still
      // zero and this adds nothing.
      line(startX, startY);
      x = startX = n[0];
      y = startY = n[1];
    } else if (token == "l") {
      line(n[0], n[1]);
    } else if (token == "c") {
      const double px[4] = {x, n[0], n[2], n[4]}, py[4] = {y, n[1], n[3], n[5]};
      // Nodes and weights are scaled to t from 0 to 1, so the weights add up to 1.
      const double nodes[3] = {0.5 - std::sqrt(0.15), 0.5, 0.5 + std::sqrt(0.15)};
      const double weights[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
      for (int i = 0; i < 3; ++i) {
        const double t = nodes[i], u = 1 - t;
        const double xt = u * u * u * px[0] + 3 * u * u * t * px[1] + 3 * u * t * t * px[2] + t * t * t * px[3];
        const double dy = 3 * (u * u * (py[1] - py[0]) + 2 * u * t * (py[2] - py[1]) + t * t * (py[3] - py[2]));
        area += weights[i] * xt * dy;
      }
      x = n[4];
      y = n[5];
    } else if (token == "h") {
      line(startX, startY);
    } else {
      // Any token that is no known operator must be a number, else std::stod throws and the test
      // fails. The continue keeps the operands from being cleared below.
      n.push_back(std::stod(token));
      continue;
    }
    n.clear();
  }
  // Adds nothing after an h, which has already brought the point back to the start.
  line(startX, startY);
  return std::abs(area);
}

TEST(CaptionGlyphs, InkAddsUpToEachOutlinesArea) {
  for (const int pixels : {12, 40}) {
    const double unitsPerPixel = static_cast<double>(drawing::kCaptionUnitsPerEm) / pixels;
    for (int code = 33; code <= 126; ++code) {
      const drawing::GlyphCoverage glyph = drawing::glyphCoverage(static_cast<unsigned char>(code), pixels);
      const double ink = std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0.0);
      // Font units squared become pixels squared. The comparison holds for contours that do not
      // overlap: the rasteriser counts an overlap once, the integral twice.
      const double area = outlineArea(drawing::kCaptionOutlines[code - 32]) / (unitsPerPixel * unitsPerPixel);
      EXPECT_GT(area, 0) << static_cast<char>(code);
      // The fixed 0.05 pixel leaves room for tiny glyphs, where 1% is almost nothing: an area of 4
      // pixels allows 0.09.
      EXPECT_NEAR(ink, area, 0.01 * area + 0.05) << "'" << static_cast<char>(code) << "' at " << pixels << " pixels";
    }
  }
  EXPECT_TRUE(drawing::glyphCoverage(' ', 40).coverage.empty());
}

// Blank regions no path along blank pixels joins to the border.
int holes(const drawing::GlyphCoverage& glyph) {
  // A blank margin one pixel wide joins everything outside the glyph, even where ink touches its
  // edge.
  const int w = glyph.width + 2, h = glyph.rows + 2;
  std::vector<int> state(static_cast<std::size_t>(w) * h, 0);  // 0 blank, 1 ink, 2 seen
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] >= 0.5f) state[(y + 1) * w + x + 1] = 1;
    }
  }
  const auto fill = [&](int from) {
    std::vector<int> todo = {from};
    state[from] = 2;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      // Diagonal neighbours do not connect, so a thin slanted stroke still seals a hole. A step
      // past a row's end lands in the margin on the other side, which is outside too.
      for (const int next : {at - 1, at + 1, at - w, at + w}) {
        if (next >= 0 && next < w * h && state[next] == 0) {
          state[next] = 2;
          todo.push_back(next);
        }
      }
    }
  };
  // Marks the outside first; each blank cell found afterwards belongs to a hole, and filling it
  // there counts that hole once.
  fill(0);
  int count = 0;
  for (int at = 0; at < w * h; ++at) {
    if (state[at] == 0) {
      ++count;
      fill(at);
    }
  }
  return count;
}

TEST(CaptionGlyphs, HolesStayOpen) {
  // DejaVu Sans Mono's zero has a dot inside: still one hole around it.
  const std::vector<std::pair<char, int>> cases = {{'0', 1}, {'8', 2}, {'B', 2}, {'A', 1}, {'4', 1}, {'6', 1},
                                                   {'9', 1}, {'(', 0}, {'1', 0}, {'C', 0}, {'%', 2}, {'e', 1}};
  for (const auto& [c, expected] : cases) {
    for (const int pixels : {16, 48}) {
      EXPECT_EQ(holes(drawing::glyphCoverage(static_cast<unsigned char>(c), pixels)), expected)
          << "'" << c << "' at " << pixels << " pixels";
    }
  }
}

TEST(CaptionGlyphs, BlackAndWhiteFromTheirSizeUp) {
  drawing::CaptionFont font;
  const drawing::GlyphSet& small = font.glyphs(drawing::kMonoFromPixels - 1, "08");
  EXPECT_FALSE(small.mono);
  const drawing::GlyphSet& large = font.glyphs(drawing::kMonoFromPixels, "08");
  EXPECT_TRUE(large.mono);
  for (const unsigned char ink : large.glyphs['8' - 32].coverage) EXPECT_TRUE(ink == 0 || ink == 255);
  EXPECT_FALSE(large.ready['A' - 32]) << "only the glyphs asked for are drawn";
  // Every glyph advances as far: 1233 font units of 2048, to the pixel.
  EXPECT_EQ(font.glyphs(16, "").advance, 10);
}

}  // namespace
