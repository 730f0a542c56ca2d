// Labels as printers and layout programs see them: PDF rendered by poppler,
// EPS by Ghostscript, ZPL by zpl-renderer-js, each read back by zbar. On
// the renders, the bars are measured: module width, bar height, page size,
// and the symbol values they spell, which must be our encoder's.

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tests/cli/command_runner.h"
#include "tests/drawing/render_reading.h"
#include "tests/drawing/zbar_reading.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kQuietModules = 10;

struct Symbol {
  std::string input;
  std::string zbarData;
};

// GS1's rules are not what these tests look at: some symbols break them on
// purpose, drawn with --lint=off.
const std::string kNoLint = "--lint=off";

const Symbol kSymbols[] = {
    {"(01)09501101530003(17)260131(10)ABC123", "01095011015300031726013110ABC123"},
    {"(10)ABC\\(1\\)(21)X 7", "10ABC(1)\x1d" "21X 7"},
    // The characters ZPL gives a meaning of its own.
    {"(10)A>B^C~D_E", "10A>B^C~D_E"},
};

// How a label is sized, and the X (mm) it must print at: the module is a
// whole number of the target's pixels or dots.
struct Sizing {
  std::string name;
  std::vector<std::string> options;
  double requestedXMm;
  double printedXMm;
  double barsMm;
};

const Sizing kVectorSizings[] = {
    {"mm at the default 300 dpi", {"--module", "0.5mm", "--height", "15mm"}, 0.5, 6 * kMmPerInch / 300, 15},
    {"inches and points", {"--module", "0.02in", "--height", "36pt"}, 0.508, 0.508, 12.7},
    {"GS1 logistic", {"--gs1-logistic"}, 0.495, 0.508, 31.75},
    {"600 dpi, no text", {"--dpi", "600", "--module", "0.33mm", "--height", "10mm", "--no-text"}, 0.33,
     8 * kMmPerInch / 600, 10},
};

// Our symbol string, from the command's own codes.
std::string symbolOf(const std::string& input) {
  const auto r = clitest::runEan128({"--format", "codes", kNoLint, input});
  std::istringstream codes(r.out);
  std::string symbol;
  for (int code = 0; codes >> code;) symbol += static_cast<char>(code);
  return symbol;
}

long long modulesOf(const std::string& symbol) { return 11 * static_cast<long long>(symbol.size()) + 2; }

// Dark pixels down the column of the first bar.
int barHeightAt(const QImage& image, int column, int row) {
  int top = row;
  int bottom = row;
  while (top > 0 && qGray(image.pixel(column, top - 1)) < 128) --top;
  while (bottom + 1 < image.height() && qGray(image.pixel(column, bottom + 1)) < 128) ++bottom;
  return bottom - top + 1;
}

// Everything a render must show of a label of `symbol` sized by `sizing`,
// at `perMm` pixels a millimetre; `insetMm`: how far each bar's edge is
// drawn inside its modules.
void checkRender(const std::filesystem::path& png, const Symbol& symbol, const Sizing& sizing, double perMm,
                 double insetMm = 0) {
  const auto decoded = clitest::zbar(png);
  ASSERT_EQ(decoded.size(), 1u) << png;
  EXPECT_TRUE(decoded[0].gs1);
  EXPECT_EQ(decoded[0].data, symbol.zbarData);

  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  const std::string ours = symbolOf(symbol.input);
  const double x = sizing.printedXMm * perMm;
  const int row = static_cast<int>((2 * sizing.printedXMm + sizing.barsMm / 2) * perMm);
  const clitest::RowReading reading = clitest::readRow(image, row);
  ASSERT_GE(reading.left, 0);
  const double measuredX = static_cast<double>(reading.right - reading.left) / static_cast<double>(modulesOf(ours));
  EXPECT_NEAR(measuredX, sizing.requestedXMm * perMm, 0.5);
  EXPECT_NEAR(reading.left, kQuietModules * x + insetMm * perMm, 1.0) << "left quiet zone";
  EXPECT_NEAR(barHeightAt(image, reading.left, row), sizing.barsMm * perMm, 1.0 + perMm * 0.05);
  // Below three pixels a module, thresholded edges are too coarse to read
  // patterns from.
  if (x >= 3) {
    std::vector<int> expected = clitest::valuesOf(ours);
    EXPECT_EQ(clitest::symbolValues(reading), expected);
  }
}

// PDF and EPS bars are half a pixel of the label's resolution narrower,
// a quarter on each side.
double defaultInsetMm(const Sizing& sizing) {
  const auto dpi = std::find(sizing.options.begin(), sizing.options.end(), "--dpi");
  return 0.25 * kMmPerInch / (dpi != sizing.options.end() ? std::stod(dpi[1]) : 300.0);
}

// Every symbol with the first sizing, one each with the others: the
// renderers start slowly.
bool tried(std::size_t sizing, std::size_t symbol) {
  return sizing == 0 || symbol == sizing % std::size(kSymbols);
}

class PrintRender : public ::testing::Test {
 protected:
  clitest::TempDir dir_;
  int n_ = 0;

  std::filesystem::path make(const std::string& format, const Sizing& sizing, const Symbol& symbol) {
    const auto file = dir_ / ("label" + std::to_string(++n_) + "." + format);
    std::vector<std::string> args = {"--format", format, kNoLint, "--output", file.string()};
    args.insert(args.end(), sizing.options.begin(), sizing.options.end());
    args.push_back(symbol.input);
    const auto r = clitest::runEan128(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return file;
  }
};

// "Page size:      221.76 x 61.44 pts"
// The two numbers of "KEY W x H" or "KEY W H" in `text`.
bool twoNumbersAfter(const std::string& text, const std::string& key, const char* format, double& width,
                     double& height) {
  const std::size_t at = text.find(key);
  return at != std::string::npos && std::sscanf(text.c_str() + at + key.size(), format, &width, &height) == 2;
}

bool pdfPageSize(const std::filesystem::path& pdf, double& width, double& height) {
  const auto r = clitest::runProgram(PDFINFO_PATH, {pdf.string()});
  return twoNumbersAfter(r.out, "Page size:", "%lf x %lf pts", width, height);
}

bool epsBoundingBox(const std::filesystem::path& eps, double& width, double& height) {
  return twoNumbersAfter(clitest::readFile(eps), "%%HiResBoundingBox: 0 0 ", "%lf %lf", width, height);
}

double pointsOfMm(double mm) { return mm * 72 / kMmPerInch; }

// PDF by poppler, EPS by Ghostscript (antialiased, as a viewer shows it;
// printers' plain fill rule is measured bar by bar in bar_widths_test.cpp).
struct VectorRender {
  const char* format;
  bool (*size)(const std::filesystem::path& file, double& width, double& height);
  bool pageRoundsUp;  // poppler's page is whole pixels
  clitest::Outcome (*render)(const std::filesystem::path& file, int dpi, const std::filesystem::path& png);
};

const VectorRender kVectorRenders[] = {
    {"pdf", pdfPageSize, true,
     [](const std::filesystem::path& file, int dpi, const std::filesystem::path& png) {
       auto prefix = png;
       prefix.replace_extension();
       return clitest::runProgram(PDFTOPPM_PATH, {"-r", std::to_string(dpi), "-png", "-gray", "-singlefile",
                                                  file.string(), prefix.string()});
     }},
    {"eps", epsBoundingBox, false,
     [](const std::filesystem::path& file, int dpi, const std::filesystem::path& png) {
       return clitest::runProgram(GS_PATH, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                            "-dGraphicsAlphaBits=4", "-sDEVICE=pnggray", "-r" + std::to_string(dpi),
                                            "-sOutputFile=" + png.string(), file.string()});
     }},
};

TEST_F(PrintRender, PdfAndEpsByTheirRenderersAtSeveralResolutions) {
  for (const VectorRender& vector : kVectorRenders) {
    for (std::size_t i = 0; i < std::size(kVectorSizings); ++i) {
      for (std::size_t j = 0; j < std::size(kSymbols); ++j) {
        if (!tried(i, j)) continue;
        const Sizing& sizing = kVectorSizings[i];
        const Symbol& symbol = kSymbols[j];
        SCOPED_TRACE(std::string(vector.format) + ", " + sizing.name + ": " + symbol.input);
        const auto file = make(vector.format, sizing, symbol);
        double width = 0;
        double height = 0;
        ASSERT_TRUE(vector.size(file, width, height));
        const long long modules = modulesOf(symbolOf(symbol.input)) + 2 * kQuietModules;
        EXPECT_NEAR(width, pointsOfMm(static_cast<double>(modules) * sizing.printedXMm), 0.01);
        EXPECT_GT(height, pointsOfMm(sizing.barsMm));
        for (int dpi : {200, 300, 600}) {
          SCOPED_TRACE(dpi);
          const auto png =
              dir_ / (std::string(vector.format) + std::to_string(n_) + "-" + std::to_string(dpi) + ".png");
          const auto r = vector.render(file, dpi, png);
          ASSERT_EQ(r.status, 0) << r.err;
          if (vector.pageRoundsUp) {
            QImage image(QString::fromStdString(png.string()));
            EXPECT_NEAR(image.width(), width * dpi / 72, 1.5);
          }
          checkRender(png.string(), symbol, sizing, dpi / kMmPerInch, defaultInsetMm(sizing));
        }
      }
    }
  }
}

// ZPL: the printer's own sizes. Every symbol here starts in code set B or
// C and switches only from C to B: zpl-renderer-js draws a switch from B
// to C (">5") wrongly, a longer symbol than the printer's manual gives.
const Sizing kZplSizings[] = {
    {"203 dpi, mm", {"--dpi", "203", "--module", "0.5mm", "--height", "15mm"}, 0.5, 0.5, 15},
    {"300 dpi, GS1 logistic", {"--dpi", "300", "--gs1-logistic"}, 0.495, 0.5, 31.75},
    {"203 dpi, dots, no text", {"--dpi", "203", "--module", "3", "--height", "100", "--no-text"}, 0.375, 0.375,
     12.5},
};

double dotsPerMmOf(const Sizing& sizing) {
  const auto dpi = std::find(sizing.options.begin(), sizing.options.end(), "--dpi");
  return dpi != sizing.options.end() && dpi[1] == "203" ? 8 : 12;
}

class ZplRender : public PrintRender {
 protected:
  void SetUp() override {
    if (std::string(NODE_PATH).empty()) GTEST_SKIP() << "node is not installed (scripts/install-deps)";
    if (!std::filesystem::exists(std::filesystem::path(ZPL_RENDERER_DIR) / "node_modules" / "zpl-renderer-js")) {
      GTEST_SKIP() << "zpl-renderer-js is not installed in " << ZPL_RENDERER_DIR
                   << " (npm could not reach its registry; see the ZplRenderer.Install test)";
    }
  }

  struct Job {
    std::string zpl;
    double perMm;
    std::vector<std::filesystem::path> pngs;  // filled by render()
  };

  // All jobs in one run of the renderer, each on a canvas of its first
  // label's size (^PW x ^LL).
  void render(std::vector<Job>& jobs) {
    std::string list = "[";
    for (std::size_t k = 0; k < jobs.size(); ++k) {
      double width = 0;
      double height = 0;
      ASSERT_TRUE(twoNumbersAfter(jobs[k].zpl, "^PW", "%lf ^LL%lf", width, height)) << jobs[k].zpl;
      const auto file = dir_ / ("label" + std::to_string(k) + ".zpl");
      clitest::writeFile(file, jobs[k].zpl);
      list += std::string(k ? "," : "") + "{\"zpl\":\"" + file.string() + "\",\"widthMm\":" +
              std::to_string(width / jobs[k].perMm) + ",\"heightMm\":" +
              std::to_string(height / jobs[k].perMm) + ",\"dotsPerMm\":" + std::to_string(jobs[k].perMm) +
              ",\"prefix\":\"" + (dir_ / ("zpl" + std::to_string(k))).string() + "\"}";
    }
    clitest::writeFile(dir_ / "jobs.json", list + "]");
    const auto r = clitest::runProgram(NODE_PATH, {ZPL_RENDER_JS, ZPL_RENDERER_DIR, (dir_ / "jobs.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream counts(r.out);
    for (std::size_t k = 0; k < jobs.size(); ++k) {
      int count = 0;
      counts >> count;
      for (int n = 1; n <= count; ++n) {
        jobs[k].pngs.push_back(dir_ / ("zpl" + std::to_string(k) + "-" + std::to_string(n) + ".png"));
      }
    }
  }
};

TEST_F(ZplRender, LabelsAt8And12DotsPerMm) {
  std::vector<Job> jobs;
  std::vector<std::pair<std::size_t, std::size_t>> made;
  for (std::size_t i = 0; i < std::size(kZplSizings); ++i) {
    for (std::size_t j = 0; j < std::size(kSymbols); ++j) {
      if (!tried(i, j)) continue;
      std::vector<std::string> args = {"--format", "zpl", kNoLint};
      args.insert(args.end(), kZplSizings[i].options.begin(), kZplSizings[i].options.end());
      args.push_back(kSymbols[j].input);
      const auto r = clitest::runEan128(args);
      ASSERT_EQ(r.status, 0) << r.err;
      jobs.push_back({r.out, dotsPerMmOf(kZplSizings[i]), {}});
      made.emplace_back(i, j);
    }
  }
  render(jobs);
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    const Sizing& sizing = kZplSizings[made[k].first];
    const Symbol& symbol = kSymbols[made[k].second];
    SCOPED_TRACE(sizing.name + ": " + symbol.input);
    ASSERT_EQ(jobs[k].pngs.size(), 1u);
    checkRender(jobs[k].pngs[0], symbol, sizing, jobs[k].perMm);
  }
}

TEST_F(ZplRender, ABatchGivesOneLabelPerGoodLine) {
  const std::string batch = std::string(kSymbols[0].input) + "\n(01)123\n" + kSymbols[1].input + "\n";
  const auto r = clitest::runEan128({"--format", "zpl", kNoLint, "--dpi", "203", "--batch", "-"}, batch);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  std::vector<Job> jobs = {{r.out, 8, {}}};
  render(jobs);
  ASSERT_EQ(jobs[0].pngs.size(), 2u);
  const auto first = clitest::zbar(jobs[0].pngs[0]);
  const auto second = clitest::zbar(jobs[0].pngs[1]);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].data, kSymbols[0].zbarData);
  EXPECT_EQ(second[0].data, kSymbols[1].zbarData);
}

}  // namespace
