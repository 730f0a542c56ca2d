// What a script may feed the real executable: noise, NUL bytes, a 10 MB
// line and a hundred thousand lines in one batch. Every input line gets its
// own output line, so the good ones stay aligned and right.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/cli/command_runner.h"

namespace {

using namespace std::string_literals;

TEST(CommandBadInput, EveryLineKeepsItsOwnOutputLine) {
  std::mt19937 random(128);
  std::string batch, expected;
  int bad = 0;
  const auto line = [&](const std::string& text, const std::string& out) {
    batch += text + "\n";
    expected += out + "\n";
    if (out.empty()) ++bad;
  };
  for (int k = 0; k < 100000; ++k) {
    switch (k % 5) {
      case 0: line("(10)A" + std::to_string(k), "(10)A" + std::to_string(k)); break;
      case 1: {  // noise without line ends, NUL among it
        std::string noise(1 + random() % 200, '\0');
        for (char& b : noise) do b = static_cast<char>(random()); while (b == '\n' || b == '\r' || b == '(');
        line(noise, "");
        break;
      }
      case 2: line("(10)AB\0CD"s, ""); break;
      case 3: line("(01)0950110153000" + std::to_string(k % 10), k % 10 == 3 ? "(01)09501101530003" : ""); break;
      default: line("", ""); break;
    }
    if (k == 50000) line(std::string(10'000'000, 'x'), "");
  }
  const auto r = clitest::runEan128({"-f", "hri", "--lint=off", "-b", "-"}, batch);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out == expected) << "the output lines are not those of the input lines";
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 100001);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), bad);
}

}  // namespace
