/*
 * Pins down how CodeLine turns a row of codes and a table of advances into x positions, and back.
 * lineOf builds a line of known widths; the tests then ask it for left edges, for the character or
 * caret position at an x, and for the span that a stretch covers. Short lines are checked against
 * numbers worked out by hand, a long one against a running sum. The last test changes one line in
 * place to show that either setter replaces the old layout.
 */
#include "composition/code_line.h"

#include <gtest/gtest.h>

#include <string>

using composition::Advances;
using composition::CodeLine;
using composition::Span;
using composition::Width;

namespace {

// 'a' is 10 units wide, 'W' 30, '\0' nothing, every other code 20.
CodeLine lineOf(std::string codes) {
  Advances advances;
  advances.fill(20);
  advances['a'] = 10;
  advances['W'] = 30;
  advances[0] = 0;
  CodeLine line;
  line.setAdvances(advances);
  line.setCodes(std::move(codes));
  return line;
}

}  // namespace

TEST(CodeLine, LeftEdgesAreTheSumsOfTheAdvancesBeforeThem) {
  const CodeLine line = lineOf("aWb");
  EXPECT_EQ(line.width(), 60);
  // Three codes have four edges; index 4, past the end, still answers the full width, 10 + 30 + 20
  // = 60.
  const Width edges[] = {0, 10, 40, 60, 60};
  for (std::size_t i = 0; i < std::size(edges); ++i) EXPECT_EQ(line.xOf(i), edges[i]) << i;
}

TEST(CodeLine, FindsCharactersAndCaretPositionsByX) {
  const CodeLine line = lineOf("aWb");
  struct Case {
    const char* name;
    Width x;
    std::size_t index, boundary;
  };
  // Index and boundary part in the right half of a character: W runs from 10 to 40, so x 25 is
  // still in W (index 1) but its nearest edge counts as the right one (boundary 2).
  const Case cases[] = {
      {"left of the line", -5, 0, 0},
      {"the first left edge", 0, 0, 0},
      {"left half of a", 4, 0, 0},
      {"right half of a", 6, 0, 1},
      {"the edge between a and W", 10, 1, 1},
      {"W's middle goes right", 25, 1, 2},
      {"inside b", 45, 2, 2},
      {"the right end", 60, 3, 3},
      {"past the right end", 900, 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line.indexAt(c.x), c.index) << c.name;
    EXPECT_EQ(line.boundaryNearest(c.x), c.boundary) << c.name;
  }
}

TEST(CodeLine, SpansHoldEveryCharacterThatShowsInPart) {
  const CodeLine line = lineOf("aWbc");  // edges 0 10 40 60 80
  struct Case {
    const char* name;
    Width left, right;
    Span span;
  };
  const Case cases[] = {
      {"the whole line", 0, 80, {0, 4}},
      {"wider than the line", -100, 1000, {0, 4}},
      {"a part of W alone", 15, 35, {1, 2}},
      {"from inside a to inside b", 5, 45, {0, 3}},
      {"ending on an edge leaves the next out", 10, 40, {1, 2}},
      {"nothing left of the line", -50, 0, {}},
      {"nothing right of the line", 80, 200, {}},
      {"an empty stretch", 30, 30, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(line.spanBetween(c.left, c.right), c.span) << c.name;
}

// Past the chunk boundaries the index keeps, lookups agree with a plain walk.
TEST(CodeLine, LongLinesAgreeWithAWalkFromTheStart) {
  std::string codes;
  // Appended as a single char, so the zero code goes in too; 500 rounds of 60 units make 30000.
  for (int i = 0; i < 2000; ++i) codes += "aWb\0"[i % 4];
  const CodeLine line = lineOf(codes);
  Width x = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    ASSERT_EQ(line.xOf(i), x) << i;
    const Width advance = line.advances()[static_cast<unsigned char>(codes[i])];
    // A zero-width code shares its left edge with the code after it, so no x can find it.
    if (advance > 0) {
      ASSERT_EQ(line.indexAt(x + advance / 2), i) << i;
    }
    x += advance;
  }
  EXPECT_EQ(line.width(), x);
  EXPECT_EQ(line.indexAt(x - 1), codes.size() - 2);  // the zero-width last code holds no x
}

TEST(CodeLine, NewCodesOrAdvancesLayTheLineOutAgain) {
  CodeLine line = lineOf("aa");
  EXPECT_EQ(line.width(), 20);
  line.setCodes("WW");
  EXPECT_EQ(line.width(), 60);
  Advances wide;
  wide.fill(100);
  // The two W stay in place and now take 100 each.
  line.setAdvances(wide);
  EXPECT_EQ(line.width(), 200);
  EXPECT_EQ(line.xOf(1), 100);
  line.setCodes("");
  EXPECT_EQ(line.width(), 0);
  EXPECT_EQ(line.indexAt(5), 0u);
  EXPECT_EQ(line.spanBetween(0, 100), Span{});
}
