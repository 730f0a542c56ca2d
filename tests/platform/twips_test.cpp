/*
 * Checks the conversion from twips, 1440 to the inch, to whole pixels.
 */
#include "platform/twips.h"

#include <gtest/gtest.h>

TEST(Twips, FifteenTwipsArePixelAt96Dpi) {
  struct Case {
    int twips;
    qreal dpi;
    int pixels;
  };
  // Results round to the nearest pixel: at 96 dpi 7 twips are 0.47 and give 0, 8 are 0.53 and give
  // 1.
  const Case cases[] = {
      {0, 96, 0},       {15, 96, 1},     {12090, 96, 806}, {5445, 96, 363},
      {1440, 96, 96},   {1440, 144, 144}, {240, 120, 20},  {7, 96, 0},
      {8, 96, 1},       {5445, 192, 726}, {-15, 96, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

TEST(Twips, RectanglesScaleEachAxisByItsOwnDpi) {
  EXPECT_EQ(platform::twipsRect(240, 1800, 11655, 2895, 96, 96), QRect(16, 120, 777, 193));
  // Doubling just the horizontal dpi doubles x and width, 16 to 32 and 777 to 1554.
  EXPECT_EQ(platform::twipsRect(240, 1800, 11655, 2895, 192, 96), QRect(32, 120, 1554, 193));
}
