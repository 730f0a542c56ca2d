// What the command draws, read back by a real decoder (zbarimg): PNG as
// written, SVG after rendering it with Qt's SVG renderer.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "tests/cli/command_runner.h"
#include "tests/drawing/zbar_reading.h"

namespace {

using clitest::zbar;

struct Case {
  std::vector<std::string> options;
  std::string input;
  std::string zbarData;
};

const Case kCases[] = {
    {{}, "(01)09501101530003(17)260131(10)ABC123", "01095011015300031726013110ABC123"},
    {{"--module", "1", "--height", "30", "--lint=off"}, "(10)ABC\\(1\\)(21)X 7", "10ABC(1)\x1d" "21X 7"},
    {{"--no-text", "--module", "3", "--lint=off"}, "(422)250(10)12345(00)00950110153000003",
     "422250\x1d" "1012345\x1d" "00009501101530000038"},
    // Drawn in its shortest symbol, two characters shorter than the window's.
    {{}, "(01)09501101530003(10)A1(21)1234", "0109501101530003" "10A1\x1d" "211234"},
};

class ImageDecode : public ::testing::Test {
 protected:
  clitest::TempDir dir_;
};

TEST_F(ImageDecode, PngReadsBackAsTheGs1Data) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    const auto png = dir_ / ("label" + std::to_string(++n) + ".png");
    std::vector<std::string> args = {"--format", "png", "--output", png.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.input);
    const auto r = clitest::runEan128(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto decoded = zbar(png);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(decoded[0].gs1);
    EXPECT_EQ(decoded[0].data, c.zbarData);
  }
}

TEST_F(ImageDecode, SvgRenderedByQtReadsBackAsTheGs1Data) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    const auto svg = dir_ / ("label" + std::to_string(++n) + ".svg");
    std::vector<std::string> args = {"--format", "svg", "--output", svg.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.input);
    const auto r = clitest::runEan128(args);
    ASSERT_EQ(r.status, 0) << r.err;
    QSvgRenderer renderer(QString::fromStdString(svg.string()));
    ASSERT_TRUE(renderer.isValid());
    // On the pixel grid of its viewBox: its width and height are in mm.
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::gray);  // the SVG must paint its own white ground
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const auto png = dir_ / ("rendered" + std::to_string(n) + ".png");
    ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
    const auto decoded = zbar(png);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_TRUE(decoded[0].gs1);
    EXPECT_EQ(decoded[0].data, c.zbarData);
  }
}

TEST_F(ImageDecode, PngHasItsQuietZonesAndSize) {
  const auto png = dir_ / "q.png";
  const auto r = clitest::runEan128({"-f", "png", "-o", png.string(), "--module", "2", "--height", "50", "-x", "41"});
  ASSERT_EQ(r.status, 0) << r.err;
  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  // Start B, A, check, stop: 46 modules, and 10 on each side.
  EXPECT_EQ(image.width(), (46 + 20) * 2);
  const int row = 2 * 2 + 25;
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(qGray(image.pixel(x, row)), 255) << x;
    EXPECT_EQ(qGray(image.pixel(image.width() - 1 - x, row)), 255) << x;
  }
  EXPECT_EQ(qGray(image.pixel(20, row)), 0);
  EXPECT_EQ(qGray(image.pixel(image.width() - 21, row)), 0);
}

TEST_F(ImageDecode, PngDrawsTheShortestSymbol) {
  const auto png = dir_ / "s.png";
  const auto r = clitest::runEan128(
      {"-f", "png", "-o", png.string(), "--module", "1", "--no-text", "(01)09501101530003(10)A1(21)1234"});
  ASSERT_EQ(r.status, 0) << r.err;
  QImage image(QString::fromStdString(png.string()));
  // 21 symbol characters, the stop's 13 modules included, and the quiet
  // zones: the window's symbol has 23.
  EXPECT_EQ(image.width(), 20 * 11 + 13 + 20);
}

TEST_F(ImageDecode, OversizedPngIsRefusedNotAttempted) {
  const auto png = dir_ / "big.png";
  const auto r = clitest::runEan128({"-f", "png", "-o", png.string(), "--module", "100", "-x", std::string(4000, '4') + "41"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("more than a PNG may have here"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs this without the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
