// Sizes through the real command: the size an SVG states and the
// resolution a PNG carries match the module, the modules and the height
// asked for; bad sizes are usage errors; rounding is said.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "tests/cli/command_runner.h"

namespace {

using clitest::runEan128;

// Runs the ean128 command with size options and compares its output, messages and exit status with
// figures worked out by hand. The symbol's width in modules comes from the command's own codes,
// while the SVG and PNG tests share one table of sizes already rounded to whole pixels. The
// remaining tests are mostly tables of arguments with the exact text expected: status 2 stands for
// a usage error, 1 for a label refused, and 0 for a label made, with or without a remark on
// standard error.
constexpr double kMmPerInch = 25.4;
const std::string kInput = "(01)09501101530003(10)ABC123";

// A symbol character is 11 modules wide and the stop has 2 more. The codes include start, check
// and stop, so the 20 codes of kInput give 11 x 20 + 2 = 222 modules. Quiet zones are not counted;
// callers add them.
long long modulesOf(const std::string& input) {
  const auto r = runEan128({"--format", "codes", input});
  std::istringstream codes(r.out);
  long long count = 0;
  for (int code = 0; codes >> code;) ++count;
  return 11 * count + 2;
}

struct Sized {
  std::string name;
  std::vector<std::string> options;
  double xMm;     // the module as printed: whole pixels at the resolution
  double barsMm;  // the bar height as printed
  double dpi;
};

const Sized kSized[] = {
    {"pixels keep 96 dpi", {"--module", "3", "--height", "60"}, 3 * kMmPerInch / 96, 60 * kMmPerInch / 96, 96},
    {"mm at the default 300 dpi", {"--module", "0.5mm", "--height", "15mm"}, 6 * kMmPerInch / 300,
     177 * kMmPerInch / 300, 300},
    {"600 dpi", {"--dpi", "600", "--module", "0.25mm", "--height", "0.5in"}, 6 * kMmPerInch / 600, 12.7, 600},
    {"pixels at 203 dpi", {"--dpi", "203", "--module", "2", "--height", "50x"}, 2 * kMmPerInch / 203,
     100 * kMmPerInch / 203, 203},
    {"GS1 logistic", {"--gs1-logistic"}, 6 * kMmPerInch / 300, 375 * kMmPerInch / 300, 300},
};

// The number after `key` in `text`, -1 when absent.
double numberAfter(const std::string& text, const std::string& key, std::size_t from = 0) {
  const std::size_t at = text.find(key, from);
  // atof stops at the first character that is not part of a number, so a unit or closing quote
  // after it does no harm.
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + key.size());
}

double attribute(const std::string& svg, const std::string& name) {
  // The leading space keeps a longer name that ends the same way, such as stroke-width, from
  // matching. Without an svg tag the search starts at npos, finds nothing and gives -1.
  return numberAfter(svg, " " + name + "=\"", svg.find("<svg "));
}

TEST(Sizes, SvgStatesItsSizeInMm) {
  // The 20 are the quiet zones, ten modules on each side, which makes 242 modules for kInput.
  const double modules = static_cast<double>(modulesOf(kInput) + 20);
  for (const Sized& s : kSized) {
    SCOPED_TRACE(s.name);
    std::vector<std::string> args = {"--format", "svg", "--output", "-"};
    args.insert(args.end(), s.options.begin(), s.options.end());
    args.push_back(kInput);
    const auto r = runEan128(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const double width = attribute(r.out, "width");
    EXPECT_NEAR(width, modules * s.xMm, 0.001);
    // Only a lower bound, because the image also holds the space above the bars and the caption.
    EXPECT_GT(attribute(r.out, "height"), s.barsMm);
    // The bars, in viewBox pixels, are as tall as asked.
    const double pixelsPerMm = numberAfter(r.out, "viewBox=\"0 0 ") / width;
    // The search for the bar's height starts at the bars' group, since the svg tag has a height of
    // its own that would be found first.
    const std::size_t firstBar = r.out.find("<g fill=\"#000000\">");
    ASSERT_NE(firstBar, std::string::npos);
    EXPECT_NEAR(numberAfter(r.out, " height=\"", firstBar) / pixelsPerMm, s.barsMm, 0.001);
  }
}

// PNG stores its integers with the highest byte first. The cast matters where char is signed: a
// byte of 0x80 or more would otherwise set all the higher bits. The four bytes must exist, as
// nothing is checked here.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
  return v;
}

TEST(Sizes, PngCarriesItsResolution) {
  clitest::TempDir dir;
  const double modules = static_cast<double>(modulesOf(kInput) + 20);
  for (const Sized& s : kSized) {
    SCOPED_TRACE(s.name);
    const auto png = dir / "label.png";
    std::vector<std::string> args = {"--format", "png", "--output", png.string()};
    args.insert(args.end(), s.options.begin(), s.options.end());
    args.push_back(kInput);
    const auto r = runEan128(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = clitest::readFile(png);
    // The signature takes 8 bytes and the whole IHDR chunk 25, so the fixed offset read next lies
    // within the file.
    ASSERT_GT(bytes.size(), 33u);
    // The width follows the signature (8 bytes), the chunk's length (4) and its type (4).
    const double width = bigEndian(bytes, 16);  // IHDR
    const std::size_t phys = bytes.find("pHYs");
    ASSERT_NE(phys, std::string::npos);
    // The find gives the position of the chunk's type, so its data starts 4 bytes on: pixels per
    // unit in x, the same in y, then one byte for the unit.
    const double perMetreX = bigEndian(bytes, phys + 4);
    EXPECT_EQ(bigEndian(bytes, phys + 8), perMetreX);
    EXPECT_EQ(bytes[phys + 12], 1) << "unit: the metre";
    EXPECT_NEAR(perMetreX, s.dpi / kMmPerInch * 1000, 0.5);
    // pHYs counts whole pixels a metre: 96 dpi is 3780, not 3779.5.
    EXPECT_NEAR(width / perMetreX * 1000, modules * s.xMm, modules * s.xMm * 2e-4);
  }
}

TEST(Sizes, BadSizesAreUsageErrors) {
  struct Row {
    std::vector<std::string> args;
    std::string error;
  };
  // The limits are checked in pixels after conversion: 8 mm at 2400 dpi is 755.9, told as 756, and
  // the 100 allowed are 1.058 mm there. A bar width reduction is refused as soon as it reaches the
  // module: 1x of a 0.5 mm module is 6 of its 6 pixels.
  const Row rows[] = {
      {{"--module", "0.5cm"}, "--module: unknown unit in \"0.5cm\"; write px, mm, in, pt, e.g. --module 0.5mm"},
      {{"--module", "2x"}, "--module: unknown unit in \"2x\"; write px, mm, in, pt, e.g. --module 0.5mm"},
      {{"--height", "-3mm"}, "--height must be more than zero, not \"-3mm\""},
      {{"--height", "0mm"}, "--height must be more than zero, not \"0mm\""},
      {{"--height", "5000mm"}, "--height is at most 1000 mm, not \"5000mm\""},
      {{"--quiet", "2.5x"}, "--quiet: modules are whole, not \"2.5x\""},
      {{"--dpi", "50"}, "--dpi takes a whole number from 72 to 2400, not \"50\""},
      {{"--dpi", "300dpi"}, "--dpi takes a whole number from 72 to 2400, not \"300dpi\""},
      {{"--module", "8mm", "--dpi", "2400"}, "the module would be 756 pixels at 2400 dpi; at most 100 pixels, 1.058 mm at 2400 dpi"},
      {{"--module", "10mm"}, "the module would be 118 pixels at 300 dpi; at most 100 pixels, 8.467 mm at 300 dpi"},
      {{"--module", "1e308mm"},
       "--module: the number in \"1e308mm\" is not accepted; write digits with at most one decimal point, as in 0.5mm"},
      {{"--bwr", "1cm"}, "--bwr: unknown unit in \"1cm\"; write px, mm, in, pt or x (modules), e.g. --bwr 10x"},
      {{"--bwr", "-0.5px"}, "--bwr must be more than zero or zero, not \"-0.5px\""},
      {{"--module", "2", "--bwr", "2.5"}, "--bwr of 2.5 pixels at 96 dpi would leave no bar: the module is 2 pixels"},
      {{"--module", "0.5mm", "--bwr", "1x"}, "--bwr of 6 pixels at 300 dpi would leave no bar: the module is 6 pixels"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    std::vector<std::string> args = {"--format", "svg", "--output", "-"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    args.push_back(kInput);
    const auto r = runEan128(args);
    EXPECT_EQ(r.status, 2);
    // The image was to go to standard output, so this also shows that nothing was drawn before the
    // size was refused.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ean128: " + row.error + "\nTry 'ean128 --help' for more information.\n");
  }
  // These errors depend on the format together with the options, so they stand outside the table,
  // which is run as SVG throughout.
  const auto zpl = runEan128({"--format", "zpl", "--dpi", "150", kInput});
  EXPECT_EQ(zpl.status, 2);
  EXPECT_NE(zpl.err.find("--format zpl needs --dpi 203, 300 or 600"), std::string::npos) << zpl.err;
  const auto png = runEan128({"--format", "png", "--output", "x.png", "--bwr", "0.5px", kInput});
  EXPECT_EQ(png.status, 2);
  EXPECT_NE(png.err.find("--bwr narrows the bars of pdf, eps and svg; png is drawn in whole pixels"),
            std::string::npos) << png.err;
  const auto zplBwr = runEan128({"--format", "zpl", "--bwr", "0.02mm", kInput});
  EXPECT_EQ(zplBwr.status, 2);
  EXPECT_NE(zplBwr.err.find("a ZPL printer's darkness setting"), std::string::npos) << zplBwr.err;
  const auto pdf = runEan128({"--format", "pdf", kInput});
  EXPECT_EQ(pdf.status, 2);
  EXPECT_NE(pdf.err.find("--format pdf needs --output FILE"), std::string::npos) << pdf.err;
}

// The first bar of the start character is two modules wide.
TEST(Sizes, BarWidthReductionNarrowsSvgBars) {
  struct Row {
    std::vector<std::string> bwr;
    std::string firstBar;
  };
  // With a module of 3 pixels, the quiet zone puts the first bar at 10 x 3 = 30 and its two
  // modules make it 6 wide. Half the reduction comes off each side, so the bar stays centred: 0.1x
  // is 0.3 pixels, giving 30.15 and 5.7. At 100 dpi, 0.254 mm is one pixel, giving 30.5 and 5.
  const Row rows[] = {
      {{}, "<rect x=\"30\" y=\"6\" width=\"6\""},
      {{"--bwr", "0.5"}, "<rect x=\"30.25\" y=\"6\" width=\"5.5\""},
      {{"--bwr", "0.1x"}, "<rect x=\"30.15\" y=\"6\" width=\"5.7\""},
      // 0.76 mm a module: 184 mm wide, more than GS1-128 allows; told, drawn.
      {{"--bwr", "0.254mm", "--dpi", "100", "--lint=warn"}, "<rect x=\"30.5\" y=\"6\" width=\"5\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.bwr));
    std::vector<std::string> args = {"--format", "svg", "--output", "-", "--module", "3"};
    args.insert(args.end(), row.bwr.begin(), row.bwr.end());
    args.push_back(kInput);
    const auto r = runEan128(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(row.firstBar), std::string::npos) << r.out.substr(0, 600);
    EXPECT_NE(r.out.find("font-size=\"22\""), std::string::npos) << "the caption is unchanged";
  }
}

TEST(Sizes, RoundingAndGs1RangesAreSaid) {
  // A 203 dpi printer is reckoned at 8 dots a millimetre: 0.3 x 8 = 2.4 dots, printed as 2, which
  // is 2 / 8 = 0.25 mm.
  const auto rounded = runEan128({"--format", "zpl", "--dpi", "203", "--module", "0.3mm", kInput});
  EXPECT_EQ(rounded.status, 0);
  EXPECT_EQ(rounded.err, "ean128: X = 0.3 mm at 203 dpi is 2.4 dots; printing 2 dots, X = 0.25 mm\n");
  EXPECT_NE(rounded.out.find("^BY2^"), std::string::npos) << rounded.out;
  // The options after --gs1-logistic override its height and quiet zone, and each gets its own
  // remark without failing the run. The module is 4 dots, 0.5 mm, so 5x is 2.5 mm against the 5 mm
  // of ten modules.
  const auto logistic =
      runEan128({"--format", "zpl", "--dpi", "203", "--gs1-logistic", "--height", "20mm", "--quiet", "5x", kInput});
  EXPECT_EQ(logistic.status, 0);
  EXPECT_EQ(logistic.err,
            "ean128: bars 20 mm tall are shorter than GS1's 31.75 mm for logistic labels\n"
            "ean128: quiet zones of 2.5 mm are narrower than GS1's 10 modules (5 mm)\n");
  // Text formats draw nothing: sizes are not theirs to judge.
  EXPECT_EQ(runEan128({"--module", "0.1mm", kInput}).err, "");
}

}  // namespace

namespace {

// Pages past what the format holds would be cut without a word:
// refused, with the limit, and no file written; just below, made.
TEST(Sizes, PagesBeyondWhatTheFormatHoldsAreRefused) {
  // Each 31 is the hex of one character "1". Digits pack two to a symbol character, so n of them
  // need n / 2 characters plus start, check and stop.
  const auto digits = [](int n) {
    std::string hex;
    for (int k = 0; k < n; ++k) hex += "31";
    return hex;
  };
  struct Row {
    std::vector<std::string> options;
    int digits;
    std::string error;  // empty: made
  };
  // At 72 dpi a pixel is a point. 300 digits make 153 characters, 11 x 153 + 2 + 20 = 1705
  // modules, and at 8 points each 13640; 350 digits make 1980 modules and 15840 points, past the
  // limit. For ZPL, 1.25 mm is 10 dots, so 600 digits need 3355 x 10 = 33550.
  const Row rows[] = {
      {{"-f", "pdf", "-m", "8", "--dpi", "72"}, 300, ""},  // 13640 pt
      {{"-f", "pdf", "-m", "8", "--dpi", "72"}, 350,
       "the PDF page would be 15840 x 75 pt; a PDF page is at most 14400 pt (200 in) a side"},
      {{"-f", "eps", "-m", "100", "--dpi", "72"}, 14000, ""},
      {{"-f", "eps", "-m", "100", "--dpi", "72"}, 15400,
       "the EPS page would be 8475500 x 443 pt; an EPS page is at most 8388000 pt a side, where PostScript's numbers "
       "still place a bar to the point"},
      {{"-f", "zpl", "-m", "1.25mm", "--dpi", "203"}, 500, ""},  // 28050 dots
      {{"-f", "zpl", "-m", "1.25mm", "--dpi", "203"}, 600,
       "the ZPL label would be 33550 x 160 dots; ZPL's ^PW, ^LL and ^FO take at most 32000"},
  };
  clitest::TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.options) + " " + std::to_string(row.digits));
    const std::filesystem::path file = dir / "label";
    // All rows share one path, so a file left by the row before would spoil the checks on whether
    // this run wrote one.
    std::filesystem::remove(file);
    std::vector<std::string> args = row.options;
    // The format is read from the second option, so each row has to begin with -f and its value.
    const bool zpl = row.options[1] == "zpl";
    if (!zpl) args.insert(args.end(), {"-o", file.string()});
    args.insert(args.end(), {"--hex", digits(row.digits)});
    const auto r = runEan128(args);
    if (row.error.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      // ZPL goes to standard output here, where ^XZ, the command that closes a label, shows that
      // it was written to its end.
      EXPECT_TRUE(zpl ? r.out.find("^XZ") != std::string::npos : std::filesystem::exists(file));
    } else {
      // The status is 1 and not 2: the options are valid, and it is the label from this argument
      // that does not fit.
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "ean128: argument 1: " + row.error + "\n");
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

// GS1-128 allows 165 mm with the quiet zones: a finding for the formats
// drawn at a size on paper, none for an image sized in pixels alone.
TEST(Sizes, WiderThanGs1128AllowsIsAFindingWhereThereIsASize) {
  clitest::TempDir dir;
  const std::string wide = "(01)09501101530003(10)ABCDEFGHIJ1234567890";  // 33 symbol characters
  const std::string tooWide = "the symbol is 178.8 mm wide with its quiet zones; a GS1-128 symbol may be at most 165 mm";
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string pdf = (dir / "l.pdf").string(), svg = (dir / "l.svg").string(), png = (dir / "l.png").string();
  // With its quiet zones the wide symbol has 352 modules. At 300 dpi both 0.495 mm and 0.5 mm
  // become 6 pixels, 0.508 mm, hence 178.8 mm; at 203 dpi the module is 4 dots, 0.5 mm, hence
  // 176.0. kInput has 242 modules, about 123 mm, and passes. The same finding refuses the label by
  // default, is only told with --lint=warn, and is silent with --lint=off.
  const Row rows[] = {
      {{"-f", "pdf", "-o", pdf, "--gs1-logistic", wide}, 1, "ean128: argument 1: " + tooWide + "\n"},
      {{"-f", "pdf", "-o", pdf, "--gs1-logistic", "--lint=warn", wide}, 0, "ean128: argument 1: warning: " + tooWide + "\n"},
      {{"-f", "pdf", "-o", pdf, "--gs1-logistic", "--lint=off", wide}, 0, ""},
      {{"-f", "pdf", "-o", pdf, "--gs1-logistic", kInput}, 0, ""},
      {{"-f", "svg", "-o", svg, "-m", "0.5mm", wide}, 1,
       "ean128: argument 1: the symbol is 178.8 mm wide with its quiet zones; a GS1-128 symbol may be at most 165 mm\n"},
      {{"-f", "zpl", "--dpi", "203", "--gs1-logistic", wide}, 1,
       "ean128: argument 1: the symbol is 176.0 mm wide with its quiet zones; a GS1-128 symbol may be at most 165 mm\n"},
      {{"-f", "png", "-o", png, wide}, 0, ""},  // 2 px a module, for a screen
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = runEan128(row.args);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.err, row.err);
  }
}

}  // namespace
