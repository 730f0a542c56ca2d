#include "app/app_icon.h"

#include <gtest/gtest.h>

#include "encoder/bar_patterns.h"
#include "encoder/symbol_codes.h"

namespace {

// Widths of the dark and light runs across the middle row.
std::vector<int> middleRuns(const QImage& picture) {
  std::vector<int> runs;
  const int y = picture.height() / 2;
  bool dark = false;
  for (int x = 0; x < picture.width(); ++x) {
    const bool pixelDark = qGray(picture.pixel(x, y)) < 128;
    if (runs.empty() && !pixelDark) continue;
    if (runs.empty() || pixelDark != dark) runs.push_back(0);
    dark = pixelDark;
    ++runs.back();
  }
  if (!runs.empty() && !dark) runs.pop_back();
  return runs;
}

}  // namespace

TEST(AppIcon, ComesAt16And32Pixels) {
  const QIcon icon = app::barCodeIcon();
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST(AppIcon, DrawsWholeSymbolCharactersInBlackOnWhite) {
  for (int size : {16, 32}) {
    const QImage picture = app::barCodePicture(size);
    ASSERT_EQ(picture.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb pixel = picture.pixel(x, y);
        EXPECT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
      }
    }
    // The runs begin with the Start B pattern, one module a pixel; its last
    // space merges into the margin when nothing follows it.
    const std::vector<int> runs = middleRuns(picture);
    const std::string_view start = encoder::barPattern(encoder::valueOfCode(encoder::kStartB));
    ASSERT_GE(runs.size(), start.size() - 1) << size;
    for (std::size_t i = 0; i + 1 < start.size(); ++i) EXPECT_EQ(runs[i], start[i] - '0') << size << " run " << i;
    // Bars stand over most of the height, with a white margin all round.
    EXPECT_EQ(qGray(picture.pixel(size / 8, size / 2)), 0);
    EXPECT_EQ(qGray(picture.pixel(size / 8, 0)), 255);
    EXPECT_EQ(qGray(picture.pixel(0, size / 2)), 255);
  }
}
