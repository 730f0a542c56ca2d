#include "field_editor/field_assembly.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/codes.h"

using field_editor::FieldInputs;
using field_editor::fieldString;

namespace {

const std::string F = testsupport::kFnc1Text;

struct Case {
  const char* ai;
  const char* length;
  bool variable;
  bool check;
  std::string value;
  std::string field;
};

const Case kCases[] = {
    {"01", "13", false, true, "0950110153000", "0109501101530003"},
    {"10", "20", true, false, "ABC123", "10ABC123" + F},
    {"10", "6", true, false, "ABC123", "10ABC123"},
    {"10", "10", true, true, "1234567890", "1012345678905"},  // the digit makes 11: no marker
    {"10", "10", true, true, "123456789", "101234567895"},
    {"10", "10", true, true, "12345678", "10123456784" + F},
    {"", "", false, false, "", ""},
    {"", "", false, true, "", "0"},            // the check digit of nothing is 0
    {"10", "0", true, true, "ABC", "10ABC0"},  // length 0: no maximum, no marker
    {"10", "0", false, false, "", "10"},
    {"91", "5", false, true, "12A4", "9112A41"},  // letters count 0
    {"10", "007", true, false, "ABC", "10ABC" + F},
    {"10", "2147483648", true, false, "A", "10A" + F},
    {"10", "-5", true, false, "A", "10A"},
    {"10", "20", false, false, "ABC", "10ABC"},   // fixed never takes the marker
};

TEST(FieldString, JoinsAiValueCheckDigitAndMarker) {
  for (const auto& c : kCases) {
    const FieldInputs in{c.ai, c.length, c.value, c.variable, c.check};
    EXPECT_EQ(fieldString(in), c.field) << c.ai << "/" << c.length << "/" << c.value;
  }
}

TEST(FieldString, ChecksumAppendAddsOneDigit) {
  std::string value = "400638133393";
  field_editor::checksumAppend(value);
  EXPECT_EQ(value, "4006381333931");
}

// Past 32,767 characters the digit is still that of the whole value.
TEST(FieldString, TakesAValueOfFortyThousandCharacters) {
  const std::string value(40000, '9');
  const FieldInputs in{"10", "0", value, true, true};
  const std::string field = fieldString(in);
  ASSERT_EQ(field.size(), 2u + 40000u + 1u);
  EXPECT_EQ(field.back(), '0');
  const FieldInputs longer{"10", "40002", value, true, true};
  EXPECT_EQ(fieldString(longer), "10" + value + "0" + F);
}

}  // namespace
