// What zbar prints for the command's own PNGs (zbarimg --raw: no identifier,
// GS between element strings), read back with --scan to the input's HRI.

#include <gtest/gtest.h>

#include "tests/cli/command_runner.h"

namespace {

// Takes each input through a real picture: the command draws it as a PNG, zbarimg decodes that,
// and the decoded text goes back in with --scan. The outcome must equal what the command prints
// for the same input with --format hri, so no expected text is written by hand.
struct Case {
  const char* name;
  std::string input;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The last value holds the four characters "<GS>"; the --scan run names no separator text, so they
// must come back as data.
const Case kCases[] = {
    {"GtinDateLot", "(01)09501101530003(17)260131(10)ABC123"},
    {"EscapedParentheses", "(01)09501101530003(10)ABC\\(1\\)(21)X7"},
    {"SeparatorsAfterVariableAndNonPredefined", "(01)09501101530003(422)250(10)12345(21)7"},
    {"Sscc", "(00)009501101530000038"},
    {"WeightAndCount", "(01)09501101530003(3103)001250(30)12"},
    {"LongSerial", "(01)09501101530003(21)abcdefghijklmnopqrst"},
    {"ValueHoldingTypedGs", "(01)09501101530003(10)A<GS>21B"},
};

class ScanZbar : public ::testing::TestWithParam<Case> {
 protected:
  // GoogleTest builds a fresh fixture for each case, so no two cases share this object.
  clitest::TempDir dir_;
};

TEST_P(ScanZbar, RawScannerDataReadsBackToTheHri) {
  const auto png = dir_ / "label.png";
  const auto made = clitest::runEan128({"--format", "png", "--output", png.string(), GetParam().input});
  ASSERT_EQ(made.status, 0) << made.err;
  const auto scanned = clitest::runProgram(ZBARIMG_PATH, {"--raw", "-q", png.string()});
  ASSERT_EQ(scanned.status, 0) << scanned.err;
  ASSERT_FALSE(scanned.out.empty());
  // back() needs a non-empty string, which the check before it ensures.
  ASSERT_EQ(scanned.out.back(), '\n');
  // Cuts the final newline only; GS bytes between element strings must reach --scan unchanged.
  const std::string data = scanned.out.substr(0, scanned.out.size() - 1);

  const auto hri = clitest::runEan128({"--format", "hri", GetParam().input});
  ASSERT_EQ(hri.status, 0) << hri.err;
  const auto read = clitest::runEan128({"--scan", data});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, hri.out);
  // The same with the identifier a GS1 scanner puts first.
  EXPECT_EQ(clitest::runEan128({"--scan", "]C1" + data}).out, hri.out);
}

INSTANTIATE_TEST_SUITE_P(Labels, ScanZbar, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
