/*
 * Checks what the window learns from its rows at a refresh: the symbol to show and the findings on
 * the same data. Rows go into a FieldList through listOf, refreshAndCheck joins and encodes them,
 * and the symbol is decoded again, so the tests compare data strings and not glyph codes. Findings
 * are compared by AI and reason, then as the text that findingsText lays out for the user.
 * fieldHri is tested apart from this path, on single fields.
 */
#include "composition/field_check.h"

#include <gtest/gtest.h>

#include "composition/finding_texts.h"
#include "encoder/ean128.h"
#include "gs1/check.h"
#include "tests/support/codes.h"
#include "tests/support/symbol_decoder.h"

using composition::FieldList;

namespace {

// The FNC1 marker as a string, so that it can be joined to literals with +.
const std::string F = testsupport::kFnc1Text;

FieldList listOf(const std::vector<std::string>& rows) {
  FieldList list;
  for (const std::string& row : rows) list.append(row);
  return list;
}

TEST(FieldHri, ShowsEachElementStringWithItsAiInBrackets) {
  struct Case {
    const char* name;
    std::string field, hri;
  };
  const Case cases[] = {
      {"a shortened batch", "10ABC123" + F, "(10)ABC123"},
      {"a fixed GTIN", "0109501101530003", "(01)09501101530003"},
      {"a four-digit AI", "3102000123", "(3102)000123"},
      {"a date with a bad month is still shown as typed", "17261399", "(17)261399"},
      {"no AI of GS1 starts the field", "5ABC", ""},
      {"the empty field", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(composition::fieldHri(c.field), c.hri) << c.name;
}

// The symbol reads back as the rows' data string; the findings are those of
// that data string.
TEST(RefreshAndCheck, EncodesTheRowsAndChecksTheSameDataString) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::string data;      // what the symbol reads back as; empty: no symbol
    const char* finding;  // the first finding's AI; nullptr: none
  };
  // The data string opens with FNC1 and loses one at its very end, which is why the batch in the
  // clean case reads back without its marker. In the (422) case nothing separates 422250 from
  // 10ABC, and the finding names the field before the gap, not the one after it.
  const Case cases[] = {
      {"an empty list: nothing encoded, nothing to find", {}, "", nullptr},
      {"only empty rows: nothing encoded, nothing to find", {"", ""}, "", nullptr},
      {"clean element strings", {"0109501101530003", "17261231", "10ABC" + F},
       F + "0109501101530003" + "17261231" + "10ABC", nullptr},
      {"month 13", {"17261399"}, F + "17261399", "17"},
      {"(21) without (01), (03) or (8006)", {"21ABC"}, F + "21ABC", "21"},
      {"no FNC1 after a fixed AI outside the predefined table", {"422250", "10ABC"}, F + "42225010ABC", "422"},
      {"no FNC1 after a variable value at its maximum", {"10" + std::string(20, 'A'), "21X"},
       F + "10" + std::string(20, 'A') + "21X", "10"},
  };
  for (const Case& c : cases) {
    const composition::Refreshed r = composition::refreshAndCheck(listOf(c.rows));
    if (c.data.empty()) {
      EXPECT_EQ(r.symbol, "") << c.name;
    } else {
      EXPECT_EQ(testsupport::decodeSymbols(r.symbol), c.data) << c.name;
    }
    // Stops the test on a mismatch: front() on an empty list of findings would be undefined.
    ASSERT_EQ(r.findings.empty(), c.finding == nullptr) << c.name;
    if (c.finding != nullptr) {
      EXPECT_EQ(r.findings.front().ai, c.finding) << c.name;
    }
  }
}

TEST(RefreshAndCheck, MoreThanOneSymbolHoldsIsAFindingAndStillEncoded) {
  // The 60 characters of the finding are 16 + 22 + 21 for the rows plus 1 for the FNC1 between
  // batch and serial; the FNC1 that opens the symbol is not counted.
  const FieldList list = listOf({"0109501101530003", "10ABCDEFGHIJ1234567890" + F, "21ABCDEFGHIJ123456789"});
  const composition::Refreshed r = composition::refreshAndCheck(list);
  EXPECT_EQ(testsupport::decodeSymbols(r.symbol),
            F + "0109501101530003" + "10ABCDEFGHIJ1234567890" + F + "21ABCDEFGHIJ123456789");
  ASSERT_EQ(r.findings.size(), 1u);
  EXPECT_EQ(gs1::describe(r.findings[0]),
            "60 data characters; one GS1-128 symbol holds at most 48: two symbols fit, cut before (10) or (21)");
  // In the window's two languages, as every finding.
  EXPECT_EQ(composition::findingsText(r.findings).rfind("60 caract\xE8res de donn\xE9" "es ; ", 0), 0u);
}

TEST(RefreshAndCheck, TheWindowsSeparatorRuleIsAFindingOfTheFieldBeforeIt) {
  const auto findings = composition::refreshAndCheck(listOf({"422250", "10ABC"})).findings;
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings.front().ai, "422");
  EXPECT_NE(findings.front().reason.find("FNC1"), std::string::npos);
}

TEST(FindingsText, ListsOneALineAndCountsTheRest) {
  const gs1::Finding a{"17", 3, "month 13 does not exist", false};
  const gs1::Finding b{"21", 0, "needs (01), (03) or (8006)", false};
  struct Case {
    const char* name;
    std::vector<gs1::Finding> findings;
    std::size_t listed;
    std::string text;
  };
  // The third value is the number of findings listed: with 1 of three listed, the last line counts
  // the other 2. At exactly the limit or below it no such line appears.
  const Case cases[] = {
      {"none", {}, 12, ""},
      {"one", {a}, 12, composition::bilingualFinding(a)},
      {"two, one a line", {a, b}, 12, composition::bilingualFinding(a) + "\n" + composition::bilingualFinding(b)},
      {"more than listed", {a, b, a}, 1, composition::bilingualFinding(a) + "\n... et 2 de plus / and 2 more"},
  };
  for (const Case& c : cases) EXPECT_EQ(composition::findingsText(c.findings, c.listed), c.text) << c.name;
}

}  // namespace
