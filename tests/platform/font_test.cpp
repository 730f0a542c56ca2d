// The "Code 128" font, drawn by Qt as the window draws it, against the
// encoder's bar-pattern table and against zbar.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include "encoder/bar_patterns.h"
#include "encoder/ean128.h"
#include "encoder/symbol_codes.h"
#include "platform/fonts.h"
#include "tests/support/bar_decode.h"
#include "tests/support/bar_render.h"
#include "tests/support/codes.h"

using testsupport::kFnc1Text;

namespace {

// Gives the run widths, in pixels, that the values should draw: a width digit '2' at 4 pixels per
// module becomes 8. Runs of neighbouring patterns are listed side by side, never merged, which
// fits because a Code 128 pattern opens with a bar and all but the stop close with a space.
std::vector<int> patternRuns(const std::vector<int>& values, int pixelsPerModule) {
  std::vector<int> runs;
  for (int value : values) {
    for (char width : encoder::barPattern(value)) runs.push_back((width - '0') * pixelsPerModule);
  }
  return runs;
}

// Turns values into the codes the font draws; codes from 200 up still fit the one byte of a char.
std::string symbolOfValues(const std::vector<int>& values) {
  std::string symbol;
  for (int value : values) symbol += static_cast<char>(encoder::codeOfValue(value));
  return symbol;
}

}  // namespace

TEST(BarcodeFont, IsRegisteredFromTheProgramItself) {
  ASSERT_TRUE(platform::registerBarcodeFont());
  EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(platform::kBarcodeFamily)));
  const QFont font = platform::barcodeFont(96);
  // QFontInfo reports the font Qt really matched; QFont's own family() would just repeat the name
  // asked for, even after a substitution.
  EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(platform::kBarcodeFamily));
  EXPECT_EQ(font.pointSizeF(), 96.0);
  EXPECT_FALSE(font.bold() || font.italic() || font.underline());
}

TEST(BarcodeFont, MapsTheSymbolCodesAndNothingElse) {
  // A raw font is one physical font without Qt's fallback fonts, so a character missing here can't
  // be supplied by another family.
  const QRawFont raw = QRawFont::fromFont(platform::barcodeFont(96));
  ASSERT_TRUE(raw.isValid());
  for (int code = 0; code < 0x180; ++code) {
    if (code == '\t' || code == 0xA0) continue;  // Qt itself draws these as the space
    const bool symbolCode = (code >= 32 && code <= 126) || (code >= 200 && code <= 211);
    EXPECT_EQ(raw.supportsCharacter(QChar(code)), symbolCode) << "code " << code;
  }
}

TEST(BarcodeFont, AnEmIs32ModulesAndTheLineIsOneEmTall) {
  for (int ppm : {1, 2, 3, 4}) {
    const QFontMetricsF metrics(testsupport::barcodeFontAt(ppm));
    EXPECT_EQ(metrics.height(), 32 * ppm);
    EXPECT_EQ(metrics.ascent() + metrics.descent(), 32 * ppm);
    EXPECT_EQ(metrics.leading(), 0);
  }
}

TEST(BarcodeFont, EveryGlyphDrawsItsPatternAndTheGlyphsButtTogether) {
  std::vector<int> values;
  for (int value = 0; value < encoder::kSymbolValueCount; ++value) values.push_back(value);
  for (int ppm : {1, 2, 4}) {
    // All values go into one picture, so a gap or an overlap of one pixel between two glyphs
    // changes a run width and fails the comparison.
    const QImage picture = testsupport::renderSymbol(symbolOfValues(values), ppm);
    // Every row, top to bottom: the bars span the whole line.
    for (int y : {0, picture.height() / 2, picture.height() - 1}) {
      EXPECT_EQ(testsupport::runsOnRow(picture, y), patternRuns(values, ppm)) << ppm << " px, row " << y;
    }
  }
}

TEST(BarcodeFont, AdvancesAreTheModuleCounts) {
  const QFontMetricsF metrics(testsupport::barcodeFontAt(4));
  for (int value = 0; value < encoder::kSymbolValueCount; ++value) {
    const QChar c(encoder::codeOfValue(value));
    // An ordinary symbol character of 11 modules must advance 44 pixels here and the stop, of 13,
    // 52.
    EXPECT_EQ(metrics.horizontalAdvance(c), encoder::moduleCount(value) * 4) << "value " << value;
  }
}

TEST(BarcodeFont, TheSpaceIsInkedWhereverItStands) {
  // Value 0 is the space: as data, as check character and first of a line.
  // Each string ends with the stop, so the last run is a bar.
  for (const std::string& symbol : {std::string(" \xD3"), std::string("\xD1" "A v \xD3"), encoder::ean128("Av")}) {
    std::vector<int> values;
    // Going through unsigned char keeps codes such as 211 positive where char is signed.
    for (unsigned char code : symbol) values.push_back(encoder::valueOfCode(code));
    const QImage picture = testsupport::renderSymbol(symbol, 2);
    EXPECT_EQ(testsupport::runsOnRow(picture, picture.height() / 2), patternRuns(values, 2));
  }
}

TEST(BarcodeFont, ZbarReadsSymbolsOfEveryCodeSetAndSwitch) {
  const std::string F = kFnc1Text;
  // Digit runs of even and odd length stand alone, first, last and between letters, so changes to
  // and from code set C fall in different places; FNC1 leads, separates or is missing.
  const std::string examples[] = {
      F + "0112345678901231", F + "0112345678901231" + "10ABC", F + "10ABC123", F + "1012" + F + "3456",
      "ABC", "A", "5", "Av", "12", "123", "1234", "12345", "AB1234", "AB12345", "AB12345CD",
      "AB123456CD", "A1234567B", "1" + F + "23", F + "10A B" + F + "21~x{}",
  };
  for (const std::string& data : examples) {
    for (int ppm : {2, 3, 4}) {
      const QImage picture = testsupport::renderSymbol(encoder::ean128(data), ppm);
      const std::vector<std::string> read = testsupport::decodeCode128(picture);
      // Exactly one reading is required, and stopping otherwise keeps front() off an empty list.
      ASSERT_EQ(read.size(), 1u) << testsupport::zbarReading(data) << " at " << ppm << " px";
      EXPECT_EQ(read.front(), testsupport::zbarReading(data)) << ppm << " px";
    }
  }
}
