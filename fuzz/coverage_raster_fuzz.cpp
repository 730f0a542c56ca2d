// Any outline, however wild its coordinates: every pixel's coverage a
// number from 0 to 1, and no read or write outside the grid.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drawing/coverage_raster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  drawing::CoverageRaster raster(bytes[0] % 40, bytes[1] % 40);
  std::size_t at = 2;
  // Each step: an operator byte, then the doubles it takes.
  const auto number = [&](double& out) {
    if (at + sizeof out > size) return false;
    std::memcpy(&out, bytes + at, sizeof out);
    at += sizeof out;
    return true;
  };
  while (at < size) {
    const int op = bytes[at++] % 4;
    double n[6];
    const int count = op == 0 || op == 1 ? 2 : op == 2 ? 6 : 0;
    bool whole = true;
    for (int k = 0; k < count && whole; ++k) whole = number(n[k]);
    if (!whole) break;
    if (op == 0) raster.moveTo(n[0], n[1]);
    if (op == 1) raster.lineTo(n[0], n[1]);
    if (op == 2) raster.cubicTo(n[0], n[1], n[2], n[3], n[4], n[5]);
    if (op == 3) raster.close();
  }
  const std::vector<float> coverage = raster.coverage();
  if (coverage.size() != static_cast<std::size_t>(raster.width()) * raster.height()) std::abort();
  for (const float share : coverage) {
    if (!(share >= 0 && share <= 1)) std::abort();
  }
  return 0;
}
