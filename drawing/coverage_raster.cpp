#include "drawing/coverage_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drawing {
namespace {

// The furthest a curve's lines stray from it, in pixels.
constexpr double kFlatness = 0.03;
constexpr int kMaxCurveLines = 64;

// floor and ceil of the grid's coordinates, never negative: without
// SSE4.1 std::floor is a call into libm, and this runs for every cell.
int down(double x) { return static_cast<int>(x); }
int up(double x) {
  const int whole = static_cast<int>(x);
  return whole + (whole < x ? 1 : 0);
}

}  // namespace

CoverageRaster::CoverageRaster(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(height_), 0.0f) {}

void CoverageRaster::moveTo(double x, double y) {
  close();
  startX_ = penX_ = x;
  startY_ = penY_ = y;
}

void CoverageRaster::lineTo(double x, double y) {
  edge(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
}

void CoverageRaster::cubicTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  // Lines enough that none strays more than kFlatness: a cubic's
  // distance from its chords falls with the square of their count.
  const double bendX = std::max(std::abs(penX_ - 2 * x1 + x2), std::abs(x1 - 2 * x2 + x3));
  const double bendY = std::max(std::abs(penY_ - 2 * y1 + y2), std::abs(y1 - 2 * y2 + y3));
  const double wanted = std::sqrt(0.75 * std::sqrt(bendX * bendX + bendY * bendY) / kFlatness);
  const int lines = std::isfinite(wanted) ? up(std::clamp(wanted, 1.0, double{kMaxCurveLines})) : 1;
  const double x0 = penX_, y0 = penY_;
  for (int i = 1; i <= lines; ++i) {
    const double t = static_cast<double>(i) / lines, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    lineTo(a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3);
  }
}

void CoverageRaster::close() {
  lineTo(startX_, startY_);
}

void CoverageRaster::edge(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || y0 == y1) return;
  double direction = 1;
  if (y0 > y1) {
    direction = -1;
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const double top = std::max(y0, 0.0);
  const double bottom = std::min(y1, static_cast<double>(height_));
  if (top >= bottom) return;
  const double dxdy = (x1 - x0) / (y1 - y0);
  // Onto the grid; a coordinate so far off that it overflowed counts as its left edge.
  const double gridRight = width_;
  const auto inside = [gridRight](double x) { return x > 0 ? (x < gridRight ? x : gridRight) : 0.0; };
  double x = x0 + (top - y0) * dxdy;
  const std::size_t stride = static_cast<std::size_t>(width_) + 2;
  for (int row = static_cast<int>(top); row < bottom; ++row) {
    float* cell = &cells_[static_cast<std::size_t>(row) * stride];
    const double dy = std::min(row + 1.0, bottom) - std::max(static_cast<double>(row), top);
    const double next = x + dxdy * dy;
    const double d = dy * direction;  // the area this stretch of edge adds, all told
    const double from = inside(x), to = inside(next);
    const double left = std::min(from, to), right = std::max(from, to);
    const int l = down(left);
    const int r = up(right);
    const double leftFloor = l;
    if (r <= l + 1) {
      // Inside one column: the part right of the edge's middle is covered.
      const double middle = 0.5 * (from + to) - leftFloor;
      cell[l] += static_cast<float>(d - d * middle);
      cell[l + 1] += static_cast<float>(d * middle);
    } else {
      // Across columns: a triangle in the first, a trapezoid in each
      // between, and what remains in the last.
      const double s = 1 / (right - left);
      const double leftPart = left - leftFloor;
      const double first = 0.5 * s * (1 - leftPart) * (1 - leftPart);
      const double rightPart = right - r + 1;
      const double last = 0.5 * s * rightPart * rightPart;
      cell[l] += static_cast<float>(d * first);
      if (r == l + 2) {
        cell[l + 1] += static_cast<float>(d * (1 - first - last));
      } else {
        const double second = s * (1.5 - leftPart);
        cell[l + 1] += static_cast<float>(d * (second - first));
        for (int c = l + 2; c < r - 1; ++c) cell[c] += static_cast<float>(d * s);
        const double beforeLast = second + (r - l - 3) * s;
        cell[r - 1] += static_cast<float>(d * (1 - beforeLast - last));
      }
      cell[r] += static_cast<float>(d * last);
    }
    x = next;
  }
}

std::vector<float> CoverageRaster::coverage() {
  close();
  std::vector<float> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const std::size_t stride = static_cast<std::size_t>(width_) + 2;
  for (int row = 0; row < height_; ++row) {
    double sum = 0;
    for (int c = 0; c < width_; ++c) {
      sum += cells_[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(c)];
      out[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c)] =
          static_cast<float>(std::min(std::abs(sum), 1.0));
    }
  }
  return out;
}

}  // namespace drawing
