#pragma once
// How much of each pixel a filled outline covers, exactly for straight
// edges: every edge adds its signed area to the cells it crosses, and a
// running sum along each row turns those into coverage. Contours that wind
// the same way add up (clamped to full), opposite ones cancel: holes stay
// empty, as the nonzero rule wants for a font's outlines. Curves are cut
// into short lines first.

#include <vector>

namespace drawing {

class CoverageRaster {
 public:
  // Pixels x from 0 to width, y from 0 (top) to height; edges outside
  // are clipped to the grid.
  CoverageRaster(int width, int height);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void cubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void close();  // back to the contour's start; moveTo and coverage() close too

  // Per pixel, rows from the top: 0 (untouched) to 1 (covered).
  std::vector<float> coverage();

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void edge(double x0, double y0, double x1, double y1);

  int width_;
  int height_;
  std::vector<float> cells_;  // (width + 2) a row: an edge's area may spill one past the last pixel
  double startX_ = 0, startY_ = 0;
  double penX_ = 0, penY_ = 0;
};

}  // namespace drawing
