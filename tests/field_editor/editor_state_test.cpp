#include "field_editor/editor_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using field_editor::StateInputs;
using field_editor::stateRefresh;

namespace {

// The definition controls: the value text empty and r 0 or -1.
TEST(StateRefresh, DefinitionControlsFollowValueAndRow) {
  struct Case { const char* value; int row; bool enabled; };
  const Case cases[] = {
      {"", 0, true},  {"", -1, true},  {"", 1, false}, {"", 541, false},
      {"x", 0, false}, {"x", -1, false}, {"x", 3, false},
  };
  for (const auto& c : cases) {
    StateInputs in;
    in.row = c.row;
    in.valueText = c.value;
    EXPECT_EQ(stateRefresh(in).definitionEnabled, c.enabled) << "value '" << c.value << "' row " << c.row;
  }
}

// The value box and Label3: both AI and length texts non-empty.
TEST(StateRefresh, ValueEntryNeedsAiAndLength) {
  struct Case { const char* ai; const char* length; bool enabled; std::optional<std::int32_t> maximum; };
  const Case cases[] = {
      {"01", "13", true, 13},
      {"10", "007", true, 7},      // a number, not a text
      {"10", "0", true, 0},        // 0: no maximum
      {"", "13", false, std::nullopt},
      {"", "", false, std::nullopt},
      {"01", "", false, std::nullopt},
  };
  for (const auto& c : cases) {
    StateInputs in;
    in.aiText = c.ai;
    in.lengthText = c.length;
    const auto out = stateRefresh(in);
    EXPECT_EQ(out.valueEnabled, c.enabled) << c.ai << "/" << c.length;
    EXPECT_EQ(out.valueMaximum, c.maximum) << c.ai << "/" << c.length;
  }
}

// OK: fixed compares numbers; variable needs one character.
TEST(StateRefresh, OkFollowsTheChoice) {
  struct Case { bool fixed; const char* length; std::string value; bool ok; };
  const Case cases[] = {
      {true, "", "", true},                 // 0 = 0: an empty dialog may be confirmed
      {true, "0", "", true},
      {true, "0", "A", false},
      {true, "13", "095011015300", false},
      {true, "13", "0950110153000", true},
      {true, "013", "0950110153000", true},
      {true, "13", "09501101530001", false},
      {false, "20", "", false},
      {false, "20", "A", true},
      {false, "", "", false},
      {false, "3", "ABCDEF", true},         // variable does not look at the length
  };
  for (const auto& c : cases) {
    StateInputs in;
    in.aiText = "10";
    in.lengthText = c.length;
    in.valueText = c.value;
    in.fixed = c.fixed;
    EXPECT_EQ(stateRefresh(in).okEnabled, c.ok) << (c.fixed ? "fixed " : "variable ") << c.length << " '" << c.value << "'";
  }
}

TEST(StateRefresh, TheEmptyDialog) {
  const auto out = stateRefresh(StateInputs{});
  EXPECT_TRUE(out.definitionEnabled);
  EXPECT_FALSE(out.valueEnabled);
  EXPECT_EQ(out.valueMaximum, std::nullopt);
  EXPECT_TRUE(out.okEnabled);
}

// Choosing Option2 re-evaluates nothing; the next text change does.
TEST(StateRefresh, VariableWithAnAiButNoValueDisablesOk) {
  StateInputs in;
  in.fixed = false;
  in.aiText = "1";
  EXPECT_FALSE(stateRefresh(in).okEnabled);
}

// Lengths the box cannot count: saturate above, no maximum below zero.
TEST(StateRefresh, LengthsBeyondTheBoxRange) {
  constexpr auto kLargest = std::numeric_limits<std::int32_t>::max();
  struct Case { const char* length; std::int32_t maximum; };
  const Case cases[] = {
      {"2147483647", kLargest},
      {"2147483648", kLargest},
      {"99999999999999999999999999", kLargest},
      {"-5", 0},
      {"-32768", 0},
  };
  for (const auto& c : cases) {
    StateInputs in;
    in.aiText = "10";
    in.lengthText = c.length;
    EXPECT_EQ(stateRefresh(in).valueMaximum, c.maximum) << c.length;
  }
  // A huge fixed length is never reached; a negative one neither.
  StateInputs in{0, "10", "2147483648", "", true};
  EXPECT_FALSE(stateRefresh(in).okEnabled);
  in.lengthText = "-1";
  EXPECT_FALSE(stateRefresh(in).okEnabled);
}

}  // namespace
