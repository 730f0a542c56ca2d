// Every bar and every space of a printed label, measured on one row of its
// render, under both rules a rasteriser may follow: poppler paints a pixel
// whose centre a bar covers, Ghostscript (as PostScript printers do) every
// pixel a bar touches. Rendered as a printer does, without anti-aliasing,
// at the label's resolution and at twice it. Over the whole symbol a bar
// one pixel too wide and a space one too narrow cancel out: each run is
// checked on its own.

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "encoder/bar_patterns.h"
#include "tests/cli/command_runner.h"
#include "tests/drawing/render_reading.h"
#include "tests/drawing/zbar_reading.h"

namespace {

struct PrintedLabel {
  std::string name;
  int dpi;
  std::vector<std::string> options;
  int modulePixels;  // the module at `dpi`
  int barPixels;     // bar height at `dpi`
  std::string input;
  std::string zbarData;
};

const PrintedLabel kLabels[] = {
    {"203 dpi, X 0.5 mm", 203, {"--module", "0.5mm", "--height", "15mm"}, 4, 120,
     "(01)09501101530003(17)260131(10)ABC123", "01095011015300031726013110ABC123"},
    {"300 dpi, X 0.25 mm", 300, {"--module", "0.25mm", "--height", "10mm"}, 3, 118, "(10)ABC\\(1\\)(21)X 7",
     "10ABC(1)\x1d" "21X 7"},
    {"600 dpi, X 0.33 mm, no text", 600, {"--module", "0.33mm", "--height", "10mm", "--no-text"}, 8, 236,
     "(00)009501101530000007", "00009501101530000007"},
};

enum class Renderer { PopplerPdf, GhostscriptPdf, GhostscriptEps };

struct RendererInfo {
  Renderer renderer;
  const char* name;
  const char* format;
};

const RendererInfo kRenderers[] = {
    {Renderer::PopplerPdf, "poppler, pdf", "pdf"},
    {Renderer::GhostscriptPdf, "Ghostscript, pdf", "pdf"},
    {Renderer::GhostscriptEps, "Ghostscript, eps", "eps"},
};

// Dark, light, dark, ...: pixels of each run at `dpi` for a module of
// `module` pixels, from the command's own symbol.
std::vector<int> expectedRuns(const std::string& input, int module) {
  const auto r = clitest::runEan128({"--format", "codes", "--lint=off", input});
  std::istringstream codes(r.out);
  std::vector<int> runs;
  for (int code = 0; codes >> code;) {
    for (char width : encoder::barPattern(encoder::valueOfCode(static_cast<unsigned char>(code)))) {
      runs.push_back((width - '0') * module);
    }
  }
  return runs;
}

class BarWidths : public ::testing::Test {
 protected:
  clitest::TempDir dir_;
  int n_ = 0;

  std::filesystem::path label(const PrintedLabel& l, const char* format, const std::vector<std::string>& extra) {
    const auto file = dir_ / ("label" + std::to_string(++n_) + "." + format);
    std::vector<std::string> args = {"--format", format, "--lint=off", "--dpi", std::to_string(l.dpi),
                                     "--output", file.string()};
    args.insert(args.end(), l.options.begin(), l.options.end());
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(l.input);
    const auto r = clitest::runEan128(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return file;
  }

  std::filesystem::path render(Renderer renderer, const std::filesystem::path& file, int dpi) {
    const auto png = dir_ / (file.stem().string() + "-" + std::to_string(static_cast<int>(renderer)) + "-" +
                             std::to_string(dpi) + ".png");
    clitest::Outcome r;
    if (renderer == Renderer::PopplerPdf) {
      const std::string prefix = png.string().substr(0, png.string().size() - 4);
      r = clitest::runProgram(PDFTOPPM_PATH, {"-r", std::to_string(dpi), "-png", "-gray", "-aa", "no", "-aaVector",
                                              "no", "-singlefile", file.string(), prefix});
    } else {
      r = clitest::runProgram(GS_PATH, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=pnggray",
                                        "-r" + std::to_string(dpi), "-sOutputFile=" + png.string(), file.string()});
    }
    EXPECT_EQ(r.status, 0) << r.err;
    return png;
  }
};

// Within half a pixel of the label's resolution: exact at that
// resolution, one pixel at twice it.
void checkRuns(const std::filesystem::path& png, const PrintedLabel& l, int times) {
  QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull()) << png;
  const int row = times * (2 * l.modulePixels + l.barPixels / 2);
  const clitest::RowReading reading = clitest::readRow(image, row);
  const std::vector<int> expected = expectedRuns(l.input, l.modulePixels * times);
  ASSERT_EQ(reading.runs.size(), expected.size());
  const double slack = 0.5 * times;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_LE(std::abs(reading.runs[k] - expected[k]), slack)
        << (k % 2 == 0 ? "bar " : "space ") << k << ": " << reading.runs[k] << " pixels, not " << expected[k];
  }
  EXPECT_NEAR(reading.left, times * 10 * l.modulePixels, slack) << "left quiet zone";
}

TEST_F(BarWidths, EveryBarAndSpaceExactUnderBothRasterRules) {
  for (const PrintedLabel& l : kLabels) {
    for (const RendererInfo& renderer : kRenderers) {
      const auto file = label(l, renderer.format, {});
      for (int times : {1, 2}) {
        SCOPED_TRACE(l.name + ", " + renderer.name + " at " + std::to_string(times * l.dpi) + " dpi");
        const auto png = render(renderer.renderer, file, times * l.dpi);
        checkRuns(png, l, times);
        const auto decoded = clitest::zbar(png);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_TRUE(decoded[0].gs1);
        EXPECT_EQ(decoded[0].data, l.zbarData);
      }
    }
  }
}

// The reduction is in the file: the start character's first bar, two
// modules at x = 10 modules, narrowed by half a pixel by default, by what
// --bwr says, or not at all. (At --bwr 0 an edge falls exactly on a pixel
// boundary, where either rule may take the pixel or not.)
TEST_F(BarWidths, ThePdfHoldsTheNarrowedBars) {
  const PrintedLabel& l = kLabels[1];  // 3 pixels a module
  struct Row {
    std::vector<std::string> bwr;
    std::string firstBar;
  };
  const Row rows[] = {
      {{}, "30.25 6 5.5 118 re\n"},
      {{"--bwr", "0"}, "30 6 6 118 re\n"},
      {{"--bwr", "1px"}, "30.5 6 5 118 re\n"},
      {{"--bwr", "0.1x"}, "30.15 6 5.7 118 re\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.bwr));
    const std::string pdf = clitest::readFile(label(l, "pdf", row.bwr));
    const std::size_t ground = pdf.find("re f 0 g\n");
    ASSERT_NE(ground, std::string::npos);
    EXPECT_EQ(pdf.compare(ground + 9, row.firstBar.size(), row.firstBar), 0) << pdf.substr(ground, 80);
  }
}

}  // namespace
