// Data strings split into element strings, and composed back.

#include "gs1/data_string.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "gs1/finding.h"

namespace {

// Checks that data strings come apart into element strings and go together again. The table rows
// drive parseDataString, whose element list and findings are turned into text by two helpers and
// compared with the text in the row. A second test parses the same rows into one shared list to
// show that nothing is carried over. The compose tests go the other way, and one of them reads its
// result back through the parser.
const std::string F(1, gs1::kFnc1);

std::string hri(const std::vector<gs1::Element>& elements) {
  std::string out;
  gs1::composeHri(elements, out);
  return out;
}

// The separator goes in only once something has been written, so an empty list gives "", which is
// what rows without findings expect.
std::string described(const std::vector<gs1::Finding>& findings) {
  std::string out;
  for (const gs1::Finding& f : findings) out += (out.empty() ? "" : " | ") + gs1::describe(f);
  return out;
}

struct ParseCase {
  const char* name;
  std::string data;
  // The expected return value; true does not mean no findings, as DoubledFnc1 splits and still
  // reports one.
  bool splits;
  std::string elements;  // hri of what was read
  std::string findings;  // described, " | " apart
};

// Positions in the findings are 1-based and count the leading FNC1. In DoubledFnc1 it is character
// 1, "10A" is 2 to 4, the separator is 5, and the surplus FNC1 is 6.
const ParseCase kParseCases[] = {
    {"PredefinedThenVariable", F + "0109501101530003" + "17260131" + "10ABC", true,
     "(01)09501101530003(17)260131(10)ABC", ""},
    {"VariableEndsAtFnc1", F + "10ABC" + F + "21XYZ", true, "(10)ABC(21)XYZ", ""},
    {"Fnc1AfterPredefinedIsSkipped", F + "0109501101530003" + F + "10A", true, "(01)09501101530003(10)A", ""},
    {"FixedOutsideTheTableNeedsFnc1", F + "422250" + "10A", true, "(422)250(10)A",
     "(422): needs FNC1 after it: a reader that follows GS1 takes (10) for part of its value"},
    {"FixedOutsideTheTableWithFnc1", F + "422250" + F + "10A", true, "(422)250(10)A", ""},
    {"VariableAtItsMaximumRunsIntoTheNext", F + "10ABCDEFGHIJKLMNOPQRST" + "17260131", true,
     "(10)ABCDEFGHIJKLMNOPQRST(17)260131",
     "(10): needs FNC1 after it: a reader that follows GS1 takes (17) for part of its value"},
    {"TooLongValueStaysWhole", F + "10ABCDEFGHIJKLMNOPQRSTUVWXY", true, "(10)ABCDEFGHIJKLMNOPQRSTUVWXY", ""},
    {"ShortFixedValueEndsAtFnc1", F + "01123" + F + "10A", true, "(01)123(10)A", ""},
    {"ShortFixedValueAtTheEnd", F + "17260", true, "(17)260", ""},
    {"AiWithoutValue", F + "10", true, "(10)", ""},
    {"DoubledFnc1", F + "10A" + F + F + "21B", true, "(10)A(21)B", "character 6: an FNC1 where no element string ends"},
    {"TrailingFnc1", F + "10A" + F, true, "(10)A", "character 5: the data string ends with FNC1"},
    {"NoLeadingFnc1", "10ABC", false, "", "the data string does not start with FNC1"},
    {"Empty", "", false, "", "the data string does not start with FNC1"},
    {"OnlyFnc1", F, false, "", "the data string holds no element string"},
    {"UnknownAi", F + "10A" + F + "2399", false, "(10)A", "character 6: no AI of GS1's dictionary starts here: \"2399\""},
    {"NotDigits", F + "AB", false, "", "character 2: no AI of GS1's dictionary starts here: \"AB\""},
    {"UnknownAiShownWithFnc1", F + "04" + F + "1", false, "",
     "character 2: no AI of GS1's dictionary starts here: \"04<FNC1>1\""},
    {"OneDigit", F + "1", false, "", "character 2: no AI of GS1's dictionary starts here: \"1\""},
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseDataString : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDataString, SplitsAsAReaderFollowingGs1) {
  const ParseCase& c = GetParam();
  std::vector<gs1::Element> elements;
  std::vector<gs1::Finding> findings;
  EXPECT_EQ(gs1::parseDataString(c.data, elements, findings), c.splits);
  // Elements are compared only after a successful split; the findings are compared either way.
  if (c.splits) {
    EXPECT_EQ(hri(elements), c.elements);
  }
  EXPECT_EQ(described(findings), c.findings);
}

// GoogleTest takes these names as test names, so a new row needs a unique name of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ParseDataString, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A batch parses into one list: each data string leaves its own element
// strings only, whatever the one before it left, forwards and backwards
// through the table (longer lists before shorter ones and the reverse).
TEST(ParseDataStringInOneList, LeavesOnlyTheLastDataStringsElements) {
  std::vector<gs1::Element> reused;
  const auto check = [&](const ParseCase& c) {
    std::vector<gs1::Element> fresh;
    // Findings start empty for each row, so the element list is the only thing carried from call
    // to call.
    std::vector<gs1::Finding> freshFindings, findings;
    const bool split = gs1::parseDataString(c.data, fresh, freshFindings);
    EXPECT_EQ(gs1::parseDataString(c.data, reused, findings), split) << c.name;
    EXPECT_EQ(reused.size(), fresh.size()) << c.name;
    EXPECT_EQ(hri(reused), hri(fresh)) << c.name;
    EXPECT_EQ(described(findings), described(freshFindings)) << c.name;
  };
  for (const ParseCase& c : kParseCases) check(c);
  for (auto c = std::rbegin(kParseCases); c != std::rend(kParseCases); ++c) check(*c);
}

TEST(ComposeDataString, Fnc1FollowsAllButPredefinedAndTheLast) {
  // 01 and 17 have predefined lengths, 422 is fixed but outside that table, 10 is variable, and 21
  // comes last, so just 422 and 10 get a separator.
  const std::vector<gs1::Element> elements = {
      {"01", "09501101530003"}, {"17", "260131"}, {"422", "250"}, {"10", "ABC"}, {"21", "X"}};
  std::string data;
  gs1::composeDataString(elements, data);
  EXPECT_EQ(data, F + "0109501101530003" + "17260131" + "422250" + F + "10ABC" + F + "21X");
  EXPECT_EQ(hri(elements), "(01)09501101530003(17)260131(422)250(10)ABC(21)X");
  // Read back: the same element strings, nothing found.
  std::vector<gs1::Element> back;
  std::vector<gs1::Finding> findings;
  ASSERT_TRUE(gs1::parseDataString(data, back, findings));
  EXPECT_EQ(hri(back), hri(elements));
  EXPECT_TRUE(findings.empty()) << described(findings);
}

// A value that lacks its predefined length, or an AI outside the
// dictionary, still gets its FNC1 so that it reads back as given.
TEST(ComposeDataString, WrongLengthsAndUnknownAisKeepTheirSeparator) {
  std::string data;
  // Without the FNC1, a reader would fill the six digits of (17) with the next AI: 2601 and 10
  // would become 260110, leaving "AB" over.
  gs1::composeDataString({{"17", "2601"}, {"10", "AB"}}, data);
  EXPECT_EQ(data, F + "172601" + F + "10AB");
  gs1::composeDataString({{"04", "1234"}, {"10", "AB"}}, data);
  EXPECT_EQ(data, F + "041234" + F + "10AB");
  // The string is reused, so this also shows that composing replaces the old content. No elements
  // leave a lone FNC1, which the parser refuses in the row OnlyFnc1.
  gs1::composeDataString({}, data);
  EXPECT_EQ(data, F);
}

}  // namespace
