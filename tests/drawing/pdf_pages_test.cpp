// One PDF for a batch: a page a good line, in order, or sheets of labels
// for office printers, every label read back by zbar where it belongs.

#include <QImage>
#include <gtest/gtest.h>

#include "tests/cli/command_runner.h"
#include "tests/drawing/zbar_reading.h"

namespace {

// Runs the ean128 command on six lines, one of them bad, and checks the PDF it writes by its page
// count, its text and the bar codes read from its rendered pages. The two arrays run in parallel:
// the input line, and the data zbar must read from it. An empty data entry marks the line that
// gives no label, and the loops skip it without advancing their page or label counter, so a new
// line needs an entry in both arrays.
const char* const kLines[] = {
    "(01)09501101530003(10)A1", "(01)123", "(10)B22", "(00)009501101530000007", "(21)X 7", "(10)LAST",
};
const char* const kData[] = {
    "010950110153000310A1", "", "10B22", "00009501101530000007", "21X 7", "10LAST",
};

std::string batchText() {
  std::string text;
  for (const char* line : kLines) text += std::string(line) + "\n";
  return text;
}

class PdfPages : public ::testing::Test {
 protected:
  clitest::TempDir dir_;

  // Reads the number after the key in pdfinfo's output; atoi skips the padding before it. Without
  // the key the result is -1, which matches no expected count.
  int pageCount(const std::filesystem::path& pdf) {
    const auto r = clitest::runProgram(PDFINFO_PATH, {pdf.string()});
    const std::size_t at = r.out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(r.out.c_str() + at + 6);
  }

  // With -singlefile, pdftoppm adds no page number to the prefix, so the name of its output is
  // known here. The page number in the prefix keeps the renders of one test apart.
  std::filesystem::path renderPage(const std::filesystem::path& pdf, int page, int dpi) {
    const auto prefix = dir_ / ("page" + std::to_string(page));
    const auto r = clitest::runProgram(PDFTOPPM_PATH, {"-f", std::to_string(page), "-l", std::to_string(page), "-r",
                                                       std::to_string(dpi), "-gray", "-png", "-singlefile",
                                                       pdf.string(), prefix.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return prefix.string() + ".png";
  }
};

TEST_F(PdfPages, ABatchGivesAPageAGoodLineInOrder) {
  const auto pdf = dir_ / "labels.pdf";
  const auto r = clitest::runEan128({"-f", "pdf", "--lint=off", "-o", pdf.string(), "--batch", "-"}, batchText());
  // One bad line makes the status 1, although the other five are still written.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard input, line 2: "), std::string::npos) << r.err;
  ASSERT_EQ(pageCount(pdf), 5);
  // The captions are outlines, with their text beside them for searching.
  const auto text = clitest::runProgram(PDFTOTEXT_PATH, {pdf.string(), "-"});
  EXPECT_NE(text.out.find("(01)09501101530003(10)A1"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("(21)X 7"), std::string::npos) << text.out;
  int page = 0;
  for (std::size_t k = 0; k < std::size(kLines); ++k) {
    if (*kData[k] == '\0') continue;
    SCOPED_TRACE(kLines[k]);
    // Poppler counts pages from 1, hence the increment before use: the third line, after the bad
    // one, is page 2.
    const auto decoded = clitest::zbar(renderPage(pdf, ++page, 300));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].data, kData[k]);
  }
}

TEST_F(PdfPages, NoGoodLineLeavesTheOldFile) {
  const auto pdf = dir_ / "labels.pdf";
  clitest::writeFile(pdf, "old");
  // Both arguments are bad, so there is nothing to write, and the old content shows that the
  // output was not emptied first.
  const auto r = clitest::runEan128({"-f", "pdf", "-o", pdf.string(), "(01)123", "(01)456"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no label was made: " + pdf.string() + " is left as it was"), std::string::npos) << r.err;
  EXPECT_EQ(clitest::readFile(pdf), "old");
}

// Two sheets of 2 x 2 on a custom page: the fifth label starts the second
// sheet, and each label is read in its own cell, centred in it.
TEST_F(PdfPages, SheetsHoldEveryLabelAtItsPlace) {
  const auto pdf = dir_ / "sheet.pdf";
  const std::string cellsMm = "100mm,60mm";
  const auto r = clitest::runEan128({"-f", "pdf", "--lint=off", "-m", "0.25mm", "--height", "12mm", "--sheet", "2x2",
                                     "--page", "210x140mm", "--margins", "10mm,5mm", "--pitch", cellsMm, "-o",
                                     pdf.string(), "--batch", "-"},
                                    batchText());
  EXPECT_EQ(r.status, 1) << r.err;
  ASSERT_EQ(pageCount(pdf), 2);
  constexpr int kDpi = 300;
  const double perMm = kDpi / 25.4;
  std::vector<QImage> pages;
  for (int p = 1; p <= 2; ++p) pages.emplace_back(QString::fromStdString(renderPage(pdf, p, kDpi).string()));
  int label = 0;
  for (std::size_t k = 0; k < std::size(kLines); ++k) {
    if (*kData[k] == '\0') continue;
    SCOPED_TRACE(kLines[k]);
    // Cells fill row by row, four to a page. Label 3 is on the first page at column 1, row 1;
    // label 4 is on the second at column 0, row 0.
    const QImage& page = pages[static_cast<std::size_t>(label / 4)];
    const int column = label % 2;
    const int row = (label % 4) / 2;
    ++label;
    // The margins option gives the top first and then the left, so 5 goes with x and 10 with y.
    // The cell at column 1, row 1 starts at 105 mm, 70 mm.
    const QRect cell(static_cast<int>((5 + 100 * column) * perMm), static_cast<int>((10 + 60 * row) * perMm),
                     static_cast<int>(100 * perMm), static_cast<int>(60 * perMm));
    const auto png = dir_ / ("cell" + std::to_string(label) + ".png");
    // Only the cell is handed to zbar, so a label drawn in another cell cannot pass for this one.
    ASSERT_TRUE(page.copy(cell).save(QString::fromStdString(png.string())));
    const auto decoded = clitest::zbar(png);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].data, kData[k]);
    // Centred: as much white on the left of the bars as on the right.
    const QImage image = page.copy(cell);
    // A row 3 mm above the middle crosses the bars, not the caption beneath them.
    const int y = image.height() / 2 - static_cast<int>(3 * perMm);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (first < 0) first = x;
      last = x;
    }
    ASSERT_GE(first, 0);
    // Two pixels, about 0.17 mm, allow for the cell's edges being cut to whole pixels.
    EXPECT_NEAR(first, image.width() - 1 - last, 2.0);
  }
}

}  // namespace
