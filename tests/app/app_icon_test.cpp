#include "app/app_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <QPainter>
#include <QSvgRenderer>

#include "app/icon_layout.h"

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

// The dark runs across the middle row, each a whole number of modules: the
// module width in pixels and the pattern they spell, from the first bar on.
struct Reading {
  int module = 0;
  std::string widths;
  int left = 0;   // white columns before the first bar
  int right = 0;  // and after the last
};

Reading readMiddleRow(const QImage& picture) {
  Reading reading;
  const std::vector<int> runs = middleRuns(picture);
  if (runs.empty()) return reading;
  reading.module = *std::min_element(runs.begin(), runs.end());
  for (int run : runs) reading.widths += static_cast<char>('0' + run / reading.module);
  const int y = picture.height() / 2;
  while (reading.left < picture.width() && qGray(picture.pixel(reading.left, y)) >= 128) ++reading.left;
  while (reading.right < picture.width() && qGray(picture.pixel(picture.width() - 1 - reading.right, y)) >= 128) {
    ++reading.right;
  }
  return reading;
}

std::string patternOf(std::initializer_list<unsigned char> codes) {
  std::string widths;
  for (unsigned char c : codes) widths += encoder::barPattern(encoder::valueOfCode(c));
  return widths;
}

struct IconSize {
  int size;
  int module;
  std::string widths;  // the patterns of the characters drawn
};

class IconPicture : public ::testing::TestWithParam<IconSize> {};

TEST_P(IconPicture, DrawsWholeSymbolCharactersCentredInBlackOnWhite) {
  const IconSize& want = GetParam();
  const QImage picture = app::barCodePicture(want.size);
  ASSERT_EQ(picture.size(), QSize(want.size, want.size));
  for (int y = 0; y < want.size; ++y) {
    for (int x = 0; x < want.size; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
    }
  }
  const Reading reading = readMiddleRow(picture);
  EXPECT_EQ(reading.module, want.module);
  // A last space (a character without the stop after it) merges into the margin.
  std::string drawn = want.widths;
  int trailing = 0;
  if (drawn.size() % 2 == 0) {
    trailing = drawn.back() - '0';
    drawn.pop_back();
  }
  EXPECT_EQ(reading.widths, drawn);
  // A white margin all round; the characters centred within a pixel.
  const int margin = want.size / 8;
  EXPECT_GE(reading.left, margin);
  EXPECT_LE(std::abs(reading.left - (reading.right - trailing * want.module)), 1)
      << reading.left << " " << reading.right;
  EXPECT_EQ(qGray(picture.pixel(reading.left, margin)), 0);
  EXPECT_EQ(qGray(picture.pixel(reading.left, margin - 1)), 255);
  EXPECT_EQ(qGray(picture.pixel(reading.left, want.size - margin - 1)), 0);
  EXPECT_EQ(qGray(picture.pixel(reading.left, want.size - margin)), 255);
}

INSTANTIATE_TEST_SUITE_P(
    AppIcon, IconPicture,
    ::testing::Values(
        IconSize{16, 1, patternOf({encoder::kStartB})},
        IconSize{32, 1, patternOf({encoder::kStartB, 'E'})},
        IconSize{48, 1, patternOf({encoder::kStartB, 'E', 'A'})},
        IconSize{64, 1, patternOf({encoder::kStartB, 'E', 'A', 'N'})},
        IconSize{128, 1, patternOf({encoder::kStartB, 'E', 'A', 'N', encoder::kStop})},
        IconSize{256, 3, patternOf({encoder::kStartB, 'E', 'A', 'N', encoder::kStop})}),
    [](const ::testing::TestParamInfo<IconSize>& info) { return "Pixels" + std::to_string(info.param.size); });

TEST(IconLayout, NothingForNoSize) {
  EXPECT_TRUE(app::iconBars(0).empty());
  EXPECT_TRUE(app::iconBars(-5).empty());
  EXPECT_TRUE(app::iconBars(4).empty());  // no whole character fits
}

// The icons the menus show are the window's icon: the SVG rendered at its
// own size, and each PNG, pixel for pixel.
QImage grey(const QImage& picture) { return picture.convertToFormat(QImage::Format_Grayscale8); }

TEST(MenuIcons, TheScalableIconDrawsTheWindowsBars) {
  QSvgRenderer svg(QStringLiteral(EAN128_ICON_DIR "/scalable/apps/code-ean128.svg"));
  ASSERT_TRUE(svg.isValid());
  ASSERT_EQ(svg.defaultSize(), QSize(256, 256));
  QImage rendered(256, 256, QImage::Format_ARGB32);
  rendered.fill(Qt::transparent);
  QPainter painter(&rendered);
  svg.render(&painter);
  painter.end();
  EXPECT_EQ(grey(rendered), grey(app::barCodePicture(256)));
}

TEST(MenuIcons, EachPngIsTheWindowsPictureAtItsSize) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString edge = QString::number(size);
    const QImage png(QStringLiteral(EAN128_ICON_DIR "/") + edge + QLatin1Char('x') + edge +
                     QStringLiteral("/apps/code-ean128.png"));
    ASSERT_FALSE(png.isNull()) << size;
    EXPECT_EQ(grey(png), grey(app::barCodePicture(size))) << size;
  }
}
