// The symbol the command writes: the shortest for every drawn format and
// with --shortest, the window's own, byte for byte, in the text formats
// otherwise; every one reads back with --read to the same element strings.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/command_runner.h"

namespace {

using clitest::runEan128;

// The window's encoder leaves C for B after the batch and comes back for
// the serial: 23 symbol characters where 21 do.
const std::string kLabel = "(01)09501101530003(10)A1(21)1234";
const std::string kWindowCodes = "210 207 33 41 82 43 33 85 32 35 42 205 65 204 205 49 204 207 53 44 66 78 211";
const std::string kShortestCodes = "210 207 33 41 82 43 33 85 32 35 42 205 65 49 204 207 53 44 66 117 211";

TEST(ShortestCommand, TextFormatsGiveTheWindowsSymbolUnlessAsked) {
  EXPECT_EQ(runEan128({"-f", "codes", kLabel}).out, kWindowCodes + "\n");
  const auto r = runEan128({"-f", "codes", "--shortest", kLabel});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kShortestCodes + "\n");
  const auto hex = runEan128({"-x", "-f", "codes", "--shortest", "CF3130313233"});
  EXPECT_EQ(hex.out, "210 207 42 44 205 51 69 211\n");
  const auto json = runEan128({"-f", "json", "--shortest", kLabel});
  EXPECT_NE(json.out.find("\"codes\":[" + std::string("210,207,33,41,82,43,33,85,32,35,42,205,65,49,204,207,53,44,66,117,211") + "]"),
            std::string::npos)
      << json.out;
}

TEST(ShortestCommand, ZplSpellsOutTheShortestSymbol) {
  const auto r = runEan128({"-f", "zpl", kLabel});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("^FD>;>8010950110153000310>6A1>5>8211234^FS"), std::string::npos) << r.out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The command's benchmark labels, a few of each kind: each symbol is no
// longer than the window's and --read gives back the input as written.
TEST(ShortestCommand, EverySymbolReadsBackAndIsNeverLonger) {
  const std::string batch =
      "(01)09501100000002(17)260101(10)LOT00000\n"
      "(01)09501100000019(10)B1(21)S0000001\n"
      "(00)395011000000000027(02)09501100000026(37)3(3103)000002\n"
      "(01)09501101530003(10)A1(21)1234\n"
      "(01)09501101530003(21)12345(10)abc\n"
      "(01)09501101530003(3103)000123(10)1234567\n";
  // The pallet label holds more than one symbol should: warned of only.
  const auto window = runEan128({"-f", "codes", "--lint=warn", "-b", "-"}, batch);
  const auto shortest = runEan128({"-f", "codes", "--lint=warn", "--shortest", "-b", "-"}, batch);
  ASSERT_EQ(shortest.status, 0) << shortest.err;
  const auto w = lines(window.out);
  const auto s = lines(shortest.out);
  ASSERT_EQ(s.size(), 6u);
  ASSERT_EQ(w.size(), s.size());
  std::size_t shorter = 0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const auto count = [](const std::string& codes) { return std::count(codes.begin(), codes.end(), ' ') + 1; };
    EXPECT_LE(count(s[k]), count(w[k])) << k;
    shorter += count(s[k]) < count(w[k]);
  }
  EXPECT_GE(shorter, 3u);
  const auto read = runEan128({"--read", "--codes-in", "--lint=warn", "-b", "-"}, shortest.out);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, batch);
}

TEST(ShortestCommand, ReadingTakesNoShortest) {
  for (const char* mode : {"--read", "--scan"}) {
    const auto r = runEan128({mode, "--shortest", "x"});
    EXPECT_EQ(r.status, 2) << mode;
    EXPECT_NE(r.err.find("takes no --shortest"), std::string::npos) << r.err;
  }
  EXPECT_EQ(runEan128({"--check", "--shortest", "x.pdf"}).status, 2);
  EXPECT_NE(runEan128({"--help"}).out.find("--shortest"), std::string::npos);
}

}  // namespace
