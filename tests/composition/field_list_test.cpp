/*
 * Fixes the rules by which rows become a data string, and the bounds of the list that holds them.
 * dataString is tested on plain vectors: it puts FNC1 in front, joins the rows as they are and
 * takes off at most one marker at the end. FieldList is tested for removal by row index and for
 * its limit, where append and removeAt report by their result whether they changed anything.
 */
#include "composition/field_list.h"

#include <gtest/gtest.h>

#include "tests/support/codes.h"

using composition::FieldList;
using testsupport::kFnc1Text;

namespace {

const std::string F = kFnc1Text;

struct DataCase {
  const char* name;
  std::vector<std::string> rows;
  std::string data;
};

// The marker is dropped from the joined text, not from the last row: with {"10A" + F, ""} the last
// row is empty, yet the F before it goes. When nothing is left to encode, the opening FNC1 is left
// out as well.
const DataCase kDataCases[] = {
    {"one row ending with FNC1 loses that marker", {"10ABC" + F}, F + "10ABC"},
    {"fixed then shortened: marker dropped at the end", {"0109501101530003", "10ABC" + F}, F + "0109501101530003" + "10ABC"},
    {"shortened then fixed: both markers stay", {"10ABC" + F, "0109501101530003"}, F + "10ABC" + F + "0109501101530003"},
    {"both shortened: only the last marker goes", {"10A" + F, "21B" + F}, F + "10A" + F + "21B"},
    {"a marker followed by an empty last row is dropped", {"10A" + F, ""}, F + "10A"},
    {"all rows empty give the empty text", {"", "", ""}, ""},
    {"empty rows add nothing", {"", "10A", ""}, F + "10A"},
    {"only one character is ever removed", {"10A" + F + F}, F + "10A" + F},
    {"rows are taken verbatim, spaces too", {" 10 A "}, F + " 10 A "},
};

TEST(DataString, FollowsTheMarkerRules) {
  for (const auto& c : kDataCases) EXPECT_EQ(composition::dataString(c.rows), c.data) << c.name;
}

TEST(FieldList, RemovesTheGivenRowAndNothingForRowsOutsideTheList) {
  struct Case {
    const char* name;
    int row;
    bool removed;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"no selection", -1, false, {"a", "b", "c"}},
      {"the first row", 0, true, {"b", "c"}},
      {"a middle row: the rows below move up", 1, true, {"a", "c"}},
      {"the last row", 2, true, {"a", "b"}},
      {"one past the end", 3, false, {"a", "b", "c"}},
      {"far below", -32768, false, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, since a removal would shift the rows of the next.
    FieldList list;
    for (const char* r : {"a", "b", "c"}) list.append(r);
    EXPECT_EQ(list.removeAt(c.row), c.removed) << c.name;
    EXPECT_EQ(list.rows(), c.left) << c.name;
  }
}

TEST(FieldList, StopsAddingAtTheRowLimit) {
  EXPECT_EQ(FieldList::kMaxRows, 32767);  // 16-bit signed row indexes
  FieldList list;
  for (int k = 0; k < FieldList::kMaxRows; ++k) ASSERT_TRUE(list.append("1"));
  EXPECT_TRUE(list.isFull());
  EXPECT_FALSE(list.append("2"));
  EXPECT_EQ(list.rowCount(), FieldList::kMaxRows);
  EXPECT_EQ(list.rows().back(), "1");
  // Row 32766 is the last one; taking it away makes room for exactly one more.
  EXPECT_TRUE(list.removeAt(FieldList::kMaxRows - 1));
  EXPECT_TRUE(list.append("2"));
}

}  // namespace
