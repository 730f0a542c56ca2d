#include "encoder/shortest_symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unordered_map>
#include <string>
#include <vector>

#include "encoder/check_sum.h"
#include "encoder/ean128.h"
#include "encoder/symbol_codes.h"
#include "encoder/symbol_reader.h"
#include "tests/support/benchmark_labels.h"
#include "tests/support/codes.h"

using testsupport::codesOf;

namespace {

const std::string F = testsupport::kFnc1Text;
const std::string S = "\xCB";  // SHIFT and the character after it

// Symbols before the check character and code-set changes, counted by
// walking the symbol as a reader does.
struct Size {
  int symbols = 0;
  int changes = 0;
  friend bool operator==(const Size&, const Size&) = default;
  friend bool operator<(const Size& a, const Size& b) {
    return a.symbols != b.symbols ? a.symbols < b.symbols : a.changes < b.changes;
  }
};

std::ostream& operator<<(std::ostream& os, const Size& s) {
  return os << s.symbols << " symbols, " << s.changes << " changes";
}

Size sizeOf(const std::string& symbols) {
  Size size{static_cast<int>(symbols.size()) - 2, 0};
  char set = symbols[0] == '\xD0' ? 'A' : symbols[0] == '\xD1' ? 'B' : 'C';
  for (std::size_t p = 1; p + 2 < symbols.size(); ++p) {
    const int v = encoder::valueOfCode(static_cast<unsigned char>(symbols[p]));
    if (v == 98 && set != 'C') {
      ++p;  // SHIFT's character
      continue;
    }
    const char to = set == 'C' ? (v == 100 ? 'B' : v == 101 ? 'A' : 0)
                               : (v == 99 ? 'C' : set == 'A' ? (v == 100 ? 'B' : 0) : (v == 101 ? 'A' : 0));
    if (to != 0) {
      set = to;
      ++size.changes;
    }
  }
  return size;
}

// Every way of writing the data, tried one by one: each code set may write
// what it holds, and a change of set may come anywhere. Returns the fewest
// symbols (start included, as sizeOf counts them), then the fewest changes.
class Exhaustive {
 public:
  explicit Exhaustive(const std::string& data) : d_(data) {}

  Size best() {
    // Code set B alone writes everything: a bound to search under.
    best_ = {1, 1 << 20};
    for (std::size_t k = 0; k < d_.size(); ++k) best_.symbols += d_[k] == '\xCB' ? (++k, 2) : 1;
    for (char start : {'B', 'C', 'A'}) explore(0, start, {1, 0}, false);
    return best_;
  }

 private:
  bool digitAt(std::size_t k) const { return k < d_.size() && d_[k] >= '0' && d_[k] <= '9'; }

  // Two changes in a row are never needed: every set changes into every
  // other directly.
  void explore(std::size_t i, char set, Size so, bool justChanged) {
    if (i == d_.size()) {
      if (so < best_) best_ = so;
      return;
    }
    if (!(so < best_)) return;
    const unsigned char c = static_cast<unsigned char>(d_[i]);
    const Size one{so.symbols + 1, so.changes};
    const Size two{so.symbols + 2, so.changes};
    if (c == encoder::kFnc1) {
      explore(i + 1, set, one, false);
    } else if (set == 'C') {
      if (digitAt(i) && digitAt(i + 1)) explore(i + 2, set, one, false);
    } else if (c == encoder::kShift) {
      // B: SHIFT, then the character read in A. A: its control characters.
      if (set == 'B') explore(i + 2, set, two, false);
      if (set == 'A' && static_cast<unsigned char>(d_[i + 1]) >= 96) explore(i + 2, set, one, false);
    } else {
      // A holds 32..95 and reaches the rest through SHIFT into B.
      explore(i + 1, set, set == 'B' || c <= 95 ? one : two, false);
    }
    if (justChanged) return;
    for (char to : {'A', 'B', 'C'})
      if (to != set) explore(i, to, {so.symbols + 1, so.changes + 1}, true);
  }

  const std::string& d_;
  Size best_;
};

// The symbol reads back, without a fault, to the data it was made from.
void expectReadsBack(const std::string& data, const std::string& symbols) {
  encoder::SymbolReading reading;
  std::string error;
  ASSERT_TRUE(encoder::readSymbols(symbols, reading, error)) << error;
  EXPECT_EQ(reading.dataFault, "");
  EXPECT_EQ(codesOf(reading.data), codesOf(data));
  EXPECT_EQ(reading.fnc1First, static_cast<unsigned char>(data[0]) == encoder::kFnc1);
}

// All strings of `length` pieces drawn from `pieces`.
void forEachString(const std::vector<std::string>& pieces, std::size_t length, const auto& visit) {
  std::vector<std::size_t> at(length, 0);
  while (true) {
    std::string data;
    for (std::size_t k : at) data += pieces[k];
    visit(data);
    std::size_t k = 0;
    while (k < length && ++at[k] == pieces.size()) at[k++] = 0;
    if (k == length) return;
  }
}

// Each string of the pieces up to `maxLength`: as short as the exhaustive
// search finds, with as few changes; read back to its data; never longer
// than ean128's symbol, and that very symbol where it is as good.
void checkAllStrings(const std::vector<std::string>& pieces, std::size_t maxLength) {
  for (std::size_t length = 1; length <= maxLength; ++length) {
    forEachString(pieces, length, [](const std::string& data) {
      const std::string shortest = encoder::shortestSymbol(data);
      const std::string window = encoder::ean128(data);
      ASSERT_FALSE(shortest.empty());
      const Size size = sizeOf(shortest);
      ASSERT_EQ(size, Exhaustive(data).best()) << testing::PrintToString(codesOf(data));
      expectReadsBack(data, shortest);
      encoder::SymbolReading reading;
      std::string error;
      if (encoder::readSymbols(window, reading, error) && reading.data == data) {
        ASSERT_LE(shortest.size(), window.size());
        if (sizeOf(window) == size) {
          ASSERT_EQ(codesOf(shortest), codesOf(window)) << testing::PrintToString(codesOf(data));
        }
      }
    });
  }
}

TEST(ShortestSymbol, IsAsShortAsAnExhaustiveSearchOnEveryShortString) {
  // Two digits (pairs differ), a capital, a small letter, FNC1, SHIFT with
  // a character of A and with one of A's control characters.
  checkAllStrings({"0", "7", "A", "a", F, S + "B", S + "b"}, 6);
}

TEST(ShortestSymbol, IsAsShortAsAnExhaustiveSearchOnLongerDigitRuns) {
  checkAllStrings({"5", "X", F}, 10);
}

// Longer strings, mostly digits as labels are, drawn at random (the same
// draw each run): long runs of either parity between letters and FNC1.
TEST(ShortestSymbol, IsAsShortAsAnExhaustiveSearchOnLongerRandomStrings) {
  std::mt19937 draw(128);
  const std::vector<std::string> pieces = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "a", F};
  std::discrete_distribution<std::size_t> piece({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 2});
  std::uniform_int_distribution<int> length(12, 24);
  for (int k = 0; k < 400; ++k) {
    std::string data;
    for (int n = length(draw); n > 0; --n) data += pieces[piece(draw)];
    const std::string shortest = encoder::shortestSymbol(data);
    ASSERT_EQ(sizeOf(shortest), Exhaustive(data).best()) << testing::PrintToString(codesOf(data));
    expectReadsBack(data, shortest);
  }
}

// Every symbol of up to three data symbols that reads to a data string:
// the encoder's symbol for that data is never longer. No model of the code
// sets here, only the reader.
TEST(ShortestSymbol, NoSymbolOfUpToThreeDataSymbolsIsShorter) {
  std::unordered_map<std::string, std::size_t> shortestRead;
  shortestRead.reserve(1 << 20);
  encoder::SymbolReading reading;
  std::string error;
  for (int start = 103; start <= 105; ++start) {
    for (int count = 1; count <= 3; ++count) {
      std::vector<int> values(static_cast<std::size_t>(count), 0);
      while (true) {
        std::string s(1, static_cast<char>(encoder::codeOfValue(start)));
        for (int v : values) s += static_cast<char>(encoder::codeOfValue(v));
        s += static_cast<char>(encoder::codeOfValue(encoder::checkValueOf(s)));
        s += static_cast<char>(encoder::kStop);
        if (encoder::readSymbols(s, reading, error) && reading.dataFault.empty() && !reading.data.empty()) {
          auto [it, added] = shortestRead.emplace(reading.data, s.size());
          if (!added) it->second = std::min(it->second, s.size());
        }
        std::size_t k = 0;
        while (k < values.size() && ++values[k] == 103) values[k++] = 0;
        if (k == values.size()) break;
      }
    }
  }
  ASSERT_GT(shortestRead.size(), 10000u);
  for (const auto& [data, size] : shortestRead) {
    const std::string symbols = encoder::shortestSymbol(data);
    ASSERT_FALSE(symbols.empty()) << testing::PrintToString(codesOf(data));
    ASSERT_LE(symbols.size(), size) << testing::PrintToString(codesOf(data));
  }
}

struct HardCase {
  const char* name;
  std::string data;
  std::vector<int> symbolsBeforeCheck;
};

const HardCase kHardCases[] = {
    // An odd run between letters: in B when as short, or the single digit
    // after the pairs, as ean128 leaves it.
    {"five digits between letters stay in B", "A12345B", {209, 65, 49, 50, 51, 52, 53, 66}},
    {"seven digits between letters leave the last to B", "A1234567B", {209, 65, 204, 44, 66, 88, 205, 55, 66}},
    {"an odd run after letters puts its first digit in B", "AB12345", {209, 65, 66, 49, 204, 55, 77}},
    {"an odd run before letters puts its last digit in B", "12345AB", {210, 44, 66, 205, 53, 65, 66}},
    {"five digits alone: the odd one last", "12345", {210, 44, 66, 205, 53}},
    {"three digits after letters stay in B", "ABC123", {209, 65, 66, 67, 49, 50, 51}},
    // Where ean128 waits for four digits, two already gain.
    {"two digits alone are one pair", "12", {210, 44}},
    {"two digits and a letter stay in B", "12A", {209, 49, 50, 65}},
    {"six digits and a letter start in C", "123456A", {210, 44, 66, 88, 205, 65}},
    // FNC1 inside and at the edge of digit runs.
    {"FNC1 between pairs stays in C", "12" + F + "34", {210, 44, 207, 66}},
    {"FNC1 after a digit: no empty visit to C", "1" + F + "23", {209, 49, 207, 50, 51}},
    {"FNC1 after an odd run: its single digit first, in B", "123" + F + "4567", {209, 49, 204, 55, 207, 77, 99}},
    {"FNC1 before a run at the end stays in B", "AB" + F + "1234", {209, 65, 66, 207, 204, 44, 66}},
    {"GS1 head, two digits and letters stay in B", F + "10AB", {209, 207, 49, 48, 65, 66}},
    // Four-digit runs at the start and at the end.
    {"four digits at both ends", "1234AB5678", {210, 44, 66, 205, 65, 66, 204, 88, 110}},
    {"four digits in the middle stay in B", "AB1234CD", {209, 65, 66, 49, 50, 51, 52, 67, 68}},
    {"an odd serial at the end puts its first digit in B", F + "21S0000001", {209, 207, 50, 49, 83, 48, 204, 32, 32, 33}},
    // Small letters and code set A.
    {"small letters in B", "abc", {209, 97, 98, 99}},
    {"control characters in A", S + "a" + S + "b" + S + "c", {208, 97, 98, 99}},
    {"a small letter after control characters: SHIFT in A", S + "a" + S + "a" + "b", {208, 97, 97, 203, 98}},
    {"a capital after SHIFT is written in B", S + "A", {209, 203, 65}},
    {"SHIFT's digit is no start of a run", S + "BA" + S + "0000", {209, 203, 66, 65, 203, 48, 48, 48, 48}},
    {"controls then small letters change to B", S + "a" + S + "a" + "bcd", {208, 97, 97, 205, 98, 99, 100}},
};

TEST(ShortestSymbol, WritesTheHardCasesAsListed) {
  for (const HardCase& c : kHardCases) {
    const std::string symbols = encoder::shortestSymbol(c.data);
    ASSERT_GE(symbols.size(), 4u) << c.name;
    EXPECT_EQ(codesOf(symbols.substr(0, symbols.size() - 2)), c.symbolsBeforeCheck) << c.name;
    EXPECT_EQ(sizeOf(symbols), Exhaustive(c.data).best()) << c.name;
    expectReadsBack(c.data, symbols);
  }
}

TEST(ShortestSymbol, GivesTwoSymbolsLessThanTheWindowForTheBatchAndSerial) {
  // (01)09501101530003(10)A1(21)1234
  const std::string data = F + "0109501101530003" + "10A1" + F + "211234";
  EXPECT_EQ(encoder::ean128(data).size(), 23u);
  const std::string symbols = encoder::shortestSymbol(data);
  EXPECT_EQ(symbols.size(), 21u);
  expectReadsBack(data, symbols);
}

TEST(ShortestSymbol, RefusesWhatNoSymbolCanHold) {
  EXPECT_EQ(encoder::shortestSymbol(""), "");
  for (int bad : {0, 31, 127, 200, 204, 206, 208, 211, 255})
    EXPECT_EQ(encoder::shortestSymbol("12" + std::string(1, static_cast<char>(bad)) + "34"), "") << bad;
  // SHIFT with no character to carry.
  for (const std::string& data : {S, "AB" + S, S + F + "12", S + S + "A", "12" + S + "\x7F"})
    EXPECT_EQ(encoder::shortestSymbol(data), "") << testing::PrintToString(codesOf(data));
}

TEST(ShortestSymbol, IsNeverLongerThanTheWindowOnGeneratedLabels) {
  std::size_t shorter = 0;
  for (const std::string& data : testsupport::benchmarkLabelData(3000)) {
    const std::string symbols = encoder::shortestSymbol(data);
    const std::string window = encoder::ean128(data);
    ASSERT_LE(symbols.size(), window.size());
    shorter += symbols.size() < window.size();
    expectReadsBack(data, symbols);
  }
  // The serials of an odd length gain a symbol on every second line.
  EXPECT_GT(shorter, 300u);
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fuzz seeds: the encoders' as data strings, the reader's as symbols
// whose data string is encoded again.
TEST(ShortestSymbol, IsNeverLongerThanTheWindowOnTheFuzzCorpus) {
  const std::filesystem::path corpus = EAN128_FUZZ_CORPUS_DIR;
  std::vector<std::string> data;
  for (const char* folder : {"encoder", "shortest"})
    for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) data.push_back(fileBytes(entry.path()));
  encoder::SymbolReading reading;
  std::string error;
  for (const auto& entry : std::filesystem::directory_iterator(corpus / "read"))
    if (encoder::readSymbols(fileBytes(entry.path()), reading, error) && reading.dataFault.empty())
      data.push_back(reading.data);
  ASSERT_GT(data.size(), 8u);
  for (const std::string& d : data) {
    const std::string symbols = encoder::shortestSymbol(d);
    const std::string window = encoder::ean128(d);
    if (window.empty() || symbols.empty()) {
      EXPECT_EQ(symbols, "") << testing::PrintToString(codesOf(d));
      continue;
    }
    expectReadsBack(d, symbols);
    // ean128 may write SHIFT before a change of set: a symbol no reader takes.
    if (encoder::readSymbols(window, reading, error) && reading.data == d) {
      EXPECT_LE(symbols.size(), window.size());
    }
  }
}

// Thousands of characters, and more than half a million (where the costs
// take two words): the same search, the same check sum rule.
TEST(ShortestSymbol, EncodesLongDataCompletely) {
  for (int chunks : {2000, 40000}) {
    std::string data = F;
    for (int k = 0; k < chunks; ++k) data += "10AB" + std::to_string(100000 + k % 900000) + F + "21a" + S + "b";
    ASSERT_EQ(data.size() > (1u << 19), chunks > 2000);
    const std::string symbols = encoder::shortestSymbol(data);
    ASSERT_FALSE(symbols.empty());
    EXPECT_LE(symbols.size(), encoder::ean128(data).size());
    expectReadsBack(data, symbols);
  }
  const std::string digits(100001, '7');
  // Start C, the pairs, Code B and the last digit.
  EXPECT_EQ(encoder::shortestSymbol(digits).size(), 1 + 50000 + 2 + 2u);
}

}  // namespace
