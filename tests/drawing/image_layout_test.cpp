// Bars from the pattern table, quiet zones and the SVG text.

#include "drawing/image_layout.h"

#include <gtest/gtest.h>

#include "encoder/bar_patterns.h"
#include "encoder/bar_walk.h"
#include "encoder/ean128.h"
#include "tests/support/codes.h"

namespace {

// Checks the layout's arithmetic on plain numbers, then the SVG text written for a real symbol.
// The layout tests pass only a width in modules and a caption length, so no encoding is involved;
// the SVG test takes its bars from barsOf and compares them with the rectangles in the text.
TEST(Layout, QuietZonesModuleAndHeight) {
  drawing::ImageStyle style;
  style.module = 3;
  style.height = 40;
  const auto layout = drawing::layoutImage(100, 20, style);
  EXPECT_EQ(layout.width, (100 + 2 * drawing::kQuietModules) * 3);
  EXPECT_EQ(layout.barsLeft, drawing::kQuietModules * 3);
  EXPECT_EQ(layout.barsHeight, 40);
  EXPECT_TRUE(layout.text);
  EXPECT_GT(layout.textBaseline, layout.barsTop + layout.barsHeight);
  EXPECT_LT(layout.textBaseline, layout.height);
  style.text = false;
  const auto bare = drawing::layoutImage(100, 20, style);
  EXPECT_FALSE(bare.text);
  EXPECT_LT(bare.height, layout.height);
  // Without a caption, four modules of margin are added to the bars: 40 + 12 = 52 pixels.
  EXPECT_EQ(bare.height, 40 + 4 * 3);
}

TEST(Layout, LongCaptionsShrinkToTheSymbolsWidth) {
  drawing::ImageStyle style;
  const auto layout = drawing::layoutImage(50, 100, style);
  // Counts a character as six tenths of the font size, in whole pixels.
  EXPECT_LE(layout.fontPixels * 6 / 10 * 100, 50 * style.module);
  EXPECT_GE(layout.fontPixels, 1);
}

TEST(Svg, ExactRectanglesAndEscapedCaption) {
  const std::string symbol = encoder::ean128(testsupport::kFnc1Text + "10A<&>");
  drawing::ImageStyle style;
  const std::string svg = drawing::svgImage(symbol, "(10)A<&>", style);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find(">(10)A&lt;&amp;&gt;</text>"), std::string::npos);
  long long modules = 0;
  const auto bars = encoder::barsOf(symbol, modules);
  std::size_t rects = 0;
  // Resuming one character further on keeps the same rectangle from being found again.
  for (std::size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) ++rects;
  EXPECT_EQ(rects, bars.size() + 1);  // the white ground, then one per bar
  // The first bar starts after the quiet zone.
  EXPECT_NE(svg.find("<rect x=\"20\" y=\"4\" width=\"4\" height=\"60\"/>"), std::string::npos);
  style.text = false;
  EXPECT_EQ(drawing::svgImage(symbol, "(10)A", style).find("<text"), std::string::npos);
}

}  // namespace
