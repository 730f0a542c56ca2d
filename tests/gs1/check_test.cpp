// Values against their AI's components, and the rules of a whole message,
// as tables of element strings.

#include "gs1/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gs1/data_string.h"

namespace {

// Flattens a list of findings into one string, in the order they were reported, so a single
// comparison checks their texts, number, order and warning flags. No findings give an empty
// string.
std::string described(const std::vector<gs1::Finding>& findings) {
  std::string out;
  for (const gs1::Finding& f : findings) out += (out.empty() ? "" : " | ") + gs1::describe(f) + (f.warning ? " [warning]" : "");
  return out;
}

// "(01)..(10).." -> elements; values hold no parentheses here.
std::vector<gs1::Element> elements(const std::string& hri) {
  // Expects the text to start with '(' and each AI to be closed by ')'. For "(01)AB(10)C" the
  // first round has close = 3 and next = 6, which gives AI "01" and the two characters "AB".
  std::vector<gs1::Element> out;
  std::size_t at = 0;
  while (at < hri.size()) {
    const std::size_t close = hri.find(')', at);
    const std::size_t next = hri.find('(', close);
    // For the last element next is npos, so the count is huge and substr cuts it at the end of the
    // text. An AI with nothing behind it, as in "(10)", gets an empty value.
    out.push_back({hri.substr(at + 1, close - at - 1), hri.substr(close + 1, next - close - 1)});
    at = next == std::string::npos ? hri.size() : next;
  }
  return out;
}

// One row of the tables below. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores, and must be unique within its table.
struct Case {
  const char* name;
  std::string hri;
  std::string findings;  // described, " | " apart; empty: clean
};

// GoogleTest finds this by argument type and prints the row's name in its messages; without it the
// struct would be dumped as bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckElements : public ::testing::TestWithParam<Case> {};

// Runs each row through checkElements and through a Checker, and wants the same text from both. A
// rule changed on one route only therefore fails here.
TEST_P(CheckElements, FindsWhatGs1Refuses) {
  std::vector<gs1::Finding> findings;
  gs1::checkElements(elements(GetParam().hri), findings);
  EXPECT_EQ(described(findings), GetParam().findings);
  // The batch checker, shared by every case so that it remembers many
  // shapes of message, finds the same, twice.
  static gs1::Checker checker;
  // The second pass meets a message whose AIs the checker has just seen, so an answer that rests
  // on what it remembered is compared too.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<gs1::Finding> again;
    checker.check(elements(GetParam().hri), again);
    EXPECT_EQ(described(again), GetParam().findings) << "pass " << pass;
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// Most rows carry a valid (01), (00) or other companion, so that the message rules stay silent and
// only the value under test speaks. Positions count from 1 over the whole value: in
// (7003)2601012460 the date takes positions 1 to 6, so hour 24 is reported at 7, and minute 60
// behind it is not reported as well. Total length is judged before parts: (421)25 gets one finding
// about 4 characters, while (7007)260101260 is long enough and fails at position 7, where 3
// characters are left for a part of 6.
const Case kValueCases[] = {
    {"CleanLabel", "(01)09501101530003(17)260131(10)ABC123", ""},
    // character sets, per component
    {"DigitsOnly", "(01)09501101530003(17)26O131", "(17) position 3: 'O' is not a digit"},
    {"Cset82RefusesTilde", "(01)09501101530003(10)ab~c", "(10) position 3: '~' is not in GS1's character set 82"},
    {"Cset82RefusesSpace", "(01)09501101530003(10)AB C", "(10) position 3: a space is not in GS1's character set 82"},
    {"Cset82RefusesHighBytes", "(01)09501101530003(10)AB\xE9", "(10) position 3: code 233 is not in GS1's character set 82"},
    {"Cset82TakesPunctuation", "(01)09501101530003(10)AB-12/x", ""},
    {"Cset39", "(8010)9501-AB/#(8011)1", ""},
    {"Cset39RefusesLowerCase", "(8010)9501ab(8011)1",
     "(8010) position 5: 'a' is not in GS1's character set 39 (digits, A-Z, # - /)"},
    {"Cset64Padding", "(00)095011015300000034(8030)AB=", ""},
    {"Cset64BadPadding", "(00)095011015300000034(8030)ABC=",
     "(8030) position 4: \"=\" pads a value only to a multiple of 3 characters, at most twice"},
    {"Cset64InnerEquals", "(00)095011015300000034(8030)A=B",
     "(8030) position 2: '=' is not in GS1's character set 64 (A-Z a-z 0-9 - _)"},
    {"SecondComponentDigits", "(421)25AB", "(421) position 3: 'A' is not a digit"},
    // lengths
    {"FixedTooShort", "(01)09501101530003(17)2601", "(17): the value must have exactly 6 characters, it has 4"},
    {"FixedTooLong", "(01)0950110153000399", "(01): the value must have exactly 14 characters, it has 16"},
    {"VariableTooLong", "(01)09501101530003(10)ABCDEFGHIJKLMNOPQRSTU",
     "(10): the value may have at most 20 characters, it has 21"},
    {"VariableEmpty", "(01)09501101530003(10)", "(10): the value is empty"},
    {"MinimumOfTwoParts", "(421)25", "(421): the value must have at least 4 characters, it has 2"},
    {"OptionalPartAbsent", "(01)09501101530003(7007)260101", ""},
    {"OptionalPartWhole", "(01)09501101530003(7007)260101260131", ""},
    {"OptionalPartCutShort", "(01)09501101530003(7007)260101260",
     "(7007) position 7: this part must have exactly 6 characters, it has 3"},
    {"UpToFiveCountries", "(01)09501101530003(423)250276380", ""},
    {"CountryCutShort", "(01)09501101530003(423)25027", "(423) position 4: this part must have exactly 3 characters, it has 2"},
    {"UnknownAi", "(01)09501101530003(2399)1", "(2399): not an AI of GS1's dictionary"},
    // a linter's fault is placed at its component's start plus its own position
    {"LinterInSecondComponent", "(01)09501101530003(7003)2601012460", "(7003) position 7: hour 24 does not exist"},
    {"GtinThirteenGivenToAFourteenDigitKey", "(01)9501101530003",
     "(01): the value must have exactly 14 characters, it has 13 | (01): 9501101530003 looks like a GTIN-13 with its "
     "check digit; as a 14-digit key it is (01)09501101530003 [warning]"},
};

INSTANTIATE_TEST_SUITE_P(Values, CheckElements, ::testing::ValuesIn(kValueCases), caseName);

// The order of findings is part of what is expected: repeats come first, then the exclusions and
// needs of each element string in message order. An excluded pair is named once, at one of its two
// AIs, as with (3100) and (3101). Alternatives are joined by "or", and the AIs that must all be
// present within one by "+". In (8003)0950110153000312 the first 14 digits are the key and "12" is
// the serial part that (8030) asks for.
const Case kMessageCases[] = {
    // req=
    {"SerialAlone", "(21)ABC", "(21): needs (01), (03) or (8006)"},
    {"SerialWithGtin", "(01)09501101530003(21)ABC", ""},
    {"RequirementAnywhere", "(21)ABC(01)09501101530003", ""},
    {"GroupNeedsAllItsAis", "(01)09501101530003(250)X", "(250): needs (01)+(21), (03)+(21) or (8006)+(21)"},
    {"GroupSatisfied", "(01)09501101530003(21)S(250)X", ""},
    {"PatternRequirement", "(3930)978100(30)5", "(30): needs (01) or (02)"},
    {"PatternRequirementMet", "(01)09501101530003(3102)001250(3932)978100", ""},
    {"PatternRequirementUnmet", "(01)09501101530003(3932)978100", "(3932): needs (30), (31nn), (32nn), (35nn) or (36nn)"},
    // ex=
    {"Excluded", "(01)09501101530003(37)5", "(01): cannot be combined with (37) | (37): needs (00)+(02) or (00)+(8026)"},
    {"ExcludedBothWaysOnce", "(02)09501101530003(03)09501101530003(37)1",
     "(02): cannot be combined with (03) | (03): cannot be combined with (37) | (37): needs (00)+(02) or (00)+(8026)"},
    {"PatternExcludesItsSiblings", "(01)09501101530003(3100)000100(3101)000100",
     "(3100): cannot be combined with (3101)"},
    {"NotExcludedByItself", "(01)09501101530003(3100)000100(3100)000100", ""},
    // repeats
    {"SameValueTwice", "(01)09501101530003(10)A(10)A", ""},
    {"DifferentValuesTwice", "(01)09501101530003(10)A(10)B", "(10): appears more than once with different values"},
    {"RepeatReportedOnce", "(01)09501101530003(10)A(10)B(10)C", "(10): appears more than once with different values"},
    // more element strings than the checker keeps on its stack
    {"ManyElementStrings", "(01)09501101530003(10)A(21)B(22)C(240)D(241)E(17)260131(11)260101(13)260101(15)260101", ""},
    {"ManyElementStringsRepeat",
     "(01)09501101530003(10)A(21)B(22)C(240)D(241)E(17)260131(11)260101(13)260101(15)260101(10)Z(37)1",
     "(10): appears more than once with different values | (01): cannot be combined with (37) | (37): needs "
     "(00)+(02) or (00)+(8026)"},
    // (8030) needs the serial parts of what it signs
    {"SignatureWithSerial", "(8003)0950110153000312(8030)AB", ""},
    {"SignatureWithoutSerial", "(8003)09501101530003(8030)AB",
     "(8003): needs its serial part when a digital signature (8030) is present"},
    {"NoSignatureNoSerialNeeded", "(8003)09501101530003", ""},
};

INSTANTIATE_TEST_SUITE_P(Message, CheckElements, ::testing::ValuesIn(kMessageCases), caseName);

// One shape of message, values that change the verdict: what depends on
// values is never taken from the remembered shape.
TEST(Checker, RemembersOnlyWhatTheAisDecide) {
  // One checker serves the whole test, so what it remembers carries over from call to call and
  // from round to round.
  gs1::Checker checker;
  // Each call collects into a new list, so the text returned belongs to that message alone.
  const auto check = [&](const std::string& hri) {
    std::vector<gs1::Finding> findings;
    checker.check(elements(hri), findings);
    return described(findings);
  };
  // The first two messages share the AIs (01)(10)(10) but differ in verdict, and so do the two
  // with (8003)(8030); a verdict stored with the shape would fail on the second of each pair. From
  // the second round on, every shape has been seen before.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(check("(01)09501101530003(10)A(10)A"), "");
    EXPECT_EQ(check("(01)09501101530003(10)A(10)B"), "(10): appears more than once with different values");
    EXPECT_EQ(check("(8003)0950110153000312(8030)AB"), "");
    EXPECT_EQ(check("(8003)09501101530003(8030)AB"),
              "(8003): needs its serial part when a digital signature (8030) is present");
    EXPECT_EQ(check("(01)09501101530003(17)261399"), "(17) position 3: month 13 does not exist");
    EXPECT_EQ(check("(17)260131(01)09501101530003"), "");
    // Here the AIs alone decide: without (01) the need of (17) is unmet, whatever the date is.
    EXPECT_EQ(check("(17)260131"), "(17): needs (01), (02), (03), (255), (8006) or (8026)");
  }
  // More shapes than it remembers, in turn.
  for (int round = 0; round < 2; ++round) {
    // Eleven messages of one element string each. In the second round each shape returns after ten
    // others, so an entry that was replaced must be worked out anew and not mixed up with its
    // successor.
    for (const char* ai : {"10", "21", "22", "240", "241", "250", "251", "30", "400", "7002", "90"}) {
      const std::string alone = "(" + std::string(ai) + ")1";
      std::vector<gs1::Finding> expected;
      // The expected text is not written out but taken from checkElements, which has no checker to
      // remember anything between calls.
      gs1::checkElements(elements(alone), expected);
      EXPECT_EQ(check(alone), described(expected)) << ai;
    }
  }
}

// A window's list can hold 32,767 fields: the message rules must find what
// they find on short lists when the element strings concerned stand far
// apart, among thousands of others, and in either order.
struct LongCase {
  // Like Case, but the message is given as two ends, with the long filler put between them. The
  // same limits on names apply.
  const char* name;
  std::string head;  // before the filler
  std::string tail;  // after it
  std::string findings;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class LongMessage : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongMessage, FindsWhatAShortOneFinds) {
  // 30,000 element strings of 300 AIs that have no rule between them.
  std::string filler;
  // Makes 100 different values for each of three AIs, and every element string comes round 100
  // times: k = 250 and k = 550 both give "(93)250". Equal repeats and clashing ones are therefore
  // mixed.
  for (int k = 0; k < 30000; ++k) {
    const int lot = k % 300;
    filler += lot < 100 ? "(91)" : lot < 200 ? "(92)" : "(93)";
    filler += std::to_string(lot);
  }
  // The two ends and the filler stay below 32,767 element strings together. The list is built once
  // and used for all three checks.
  std::vector<gs1::Element> list = elements(GetParam().head + filler + GetParam().tail);
  std::vector<gs1::Finding> findings;
  gs1::checkElements(list, findings);
  EXPECT_EQ(described(findings), GetParam().findings);
  gs1::Checker checker;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<gs1::Finding> again;
    checker.check(list, again);
    EXPECT_EQ(described(again), GetParam().findings) << "pass " << pass;
  }
}

// The filler repeats (91), (92) and (93) with different values.
const std::string kFillerRepeats =
    "(91): appears more than once with different values | (92): appears more than once with different values | "
    "(93): appears more than once with different values";

// The array copies kFillerRepeats while it is being initialised, so that string must stay defined
// above it. Repeats are listed by where an AI first stands, not by where the clash shows: (10)A
// before the filler puts (10) ahead of (91), though (10)B comes last. Faults of single values,
// such as unknown AIs, precede all repeats, and needs and exclusions follow them. (12345)1 occurs
// twice with one value, so it is no clash.
const LongCase kLongCases[] = {
    {"Filler", "(01)09501101530003", "", kFillerRepeats},
    {"RepeatFarApart", "(01)09501101530003(10)A", "(10)B",
     "(10): appears more than once with different values | " + kFillerRepeats},
    {"RepeatFarApartSameValue", "(10)A(01)09501101530003", "(10)A", kFillerRepeats},
    {"RequirementAtTheEnd", "(21)S", "(01)09501101530003", kFillerRepeats},
    {"RequirementAtTheStart", "(01)09501101530003", "(21)S", kFillerRepeats},
    {"RequirementUnmet", "(21)S", "", kFillerRepeats + " | (21): needs (01), (03) or (8006)"},
    {"ExcludedFarApart", "(37)5", "(01)09501101530003",
     kFillerRepeats + " | (37): needs (00)+(02) or (00)+(8026) | (01): cannot be combined with (37)"},
    {"PatternsFarApart", "(01)09501101530003(3100)000100", "(3101)000100(3100)000100",
     kFillerRepeats + " | (3100): cannot be combined with (3101)"},
    {"UnknownAisFarApart", "(01)09501101530003(2399)1(12345)1", "(2399)2(12345)1(ABC)1(ABC)2",
     "(2399): not an AI of GS1's dictionary | (12345): not an AI of GS1's dictionary | (2399): not an AI of GS1's "
     "dictionary | (12345): not an AI of GS1's dictionary | (ABC): not an AI of GS1's dictionary | (ABC): not an AI "
     "of GS1's dictionary | (2399): appears more than once with different values | " + kFillerRepeats +
     " | (ABC): appears more than once with different values"},
    {"SignatureFarApart", "(8003)09501101530003", "(8030)AB",
     kFillerRepeats + " | (8003): needs its serial part when a digital signature (8030) is present"},
};

std::string longCaseName(const ::testing::TestParamInfo<LongCase>& info) { return info.param.name; }

// The prefix "Message" is used for CheckElements too; the test names stay distinct because the
// fixture's name is part of them.
INSTANTIATE_TEST_SUITE_P(Message, LongMessage, ::testing::ValuesIn(kLongCases), longCaseName);

// The command's catalogue vouches for check digits it appended or verified:
// only a csum over the whole value, on digits, may rely on that.
TEST(Checker, CheckDigitKnownSparesOnlyTheWholeValueCsum) {
  struct Row {
    const char* name;
    std::string hri;
    std::string findings;
  };
  // All rows are checked with the digit marked as known. In (8006)095011015300040102 the check
  // digit closes only the first 14 of 18 digits, so the mark does not cover it and the 4 at
  // position 14 is still refused. A letter in the value and the rule on the first digit of (8003)
  // are reported as usual.
  const Row rows[] = {
      {"WholeValue", "(01)09501101530003", ""},
      {"NotDigits", "(01)0950110153000A", "(01) position 14: 'A' is not a digit"},
      {"FirstPartOnly", "(8006)095011015300040102", "(8006) position 14: wrong check digit 4; the right one is 3"},
      {"PartOfALongerValue", "(253)9501101530004ABC", "(253) position 13: wrong check digit 4; the right one is 3"},
      {"OtherLinters", "(8003)19501101530003", "(8003) position 1: must be 0"},
  };
  gs1::Checker checker;
  for (const Row& row : rows) {
    const std::vector<gs1::Element> list = elements(row.hri);
    // One mark for each element string, all set to 1. Calls that leave this argument out, as in
    // the tests above, vouch for nothing.
    const std::vector<unsigned char> known(list.size(), 1);
    std::vector<gs1::Finding> findings;
    checker.check(list, findings, known);
    EXPECT_EQ(described(findings), row.findings) << row.name;
  }
}

TEST(CheckDataString, ParsesThenChecks) {
  const std::string F(1, gs1::kFnc1);
  // (01) and (17) have predefined lengths, so their values run on without a separator: 14 digits,
  // then AI 17, then 261399, whose month stands at position 3.
  EXPECT_EQ(described(gs1::checkDataString(F + "0109501101530003" + "17261399")),
            "(17) position 3: month 13 does not exist");
  EXPECT_EQ(described(gs1::checkDataString(F + "0109501101530003" + "17260131" + "10ABC")), "");
  EXPECT_EQ(described(gs1::checkDataString("0109501101530003")), "the data string does not start with FNC1");
  // The window's separator rule: no FNC1 after (422) is a finding.
  EXPECT_EQ(described(gs1::checkDataString(F + "0109501101530003" + "422250" + "10A")),
            "(422): needs FNC1 after it: a reader that follows GS1 takes (10) for part of its value");
}

// The digit is computed from the first 12 digits: 950110153000 weighs 47, so 3 completes it to 50
// and 4 does not. A zero put in front adds nothing to the sum, which is why the 14-digit form
// keeps the same check digit.
TEST(ShortKeyWarning, OnlyForThirteenDigitsEndingInTheirCheckDigit) {
  EXPECT_TRUE(gs1::shortKeyWarning("01", "9501101530003"));
  EXPECT_TRUE(gs1::shortKeyWarning("02", "9501101530003"));
  EXPECT_FALSE(gs1::shortKeyWarning("01", "9501101530004"));    // not its check digit
  EXPECT_FALSE(gs1::shortKeyWarning("01", "950110153000"));     // 12 digits
  EXPECT_FALSE(gs1::shortKeyWarning("01", "09501101530003"));   // complete
  EXPECT_FALSE(gs1::shortKeyWarning("8006", "9501101530003"));  // not a lone 14-digit key
  EXPECT_FALSE(gs1::shortKeyWarning("10", "9501101530003"));
  EXPECT_FALSE(gs1::shortKeyWarning("99999", "9501101530003"));
}

// Both readings of a key one digit short; nothing for any other value.
TEST(ShortKeyFault, KeysWithACheckDigitOneDigitShort) {
  struct Row {
    const char* ai;
    const char* typed;
    const char* fault;  // described; empty: none
  };
  // A final digit that fits allows two readings, one that does not allows only the second. For
  // 9501101530003 the leading zero gives a whole key, while weighing all 13 digits gives 62 and so
  // an appended 8; ending in 4 the sum is 65 and the appended digit 5. What counts as one short
  // depends on the AI: 950110153000 is a fault for (414), whose key has 13 digits, but not for
  // (01), which needs 14.
  const Row rows[] = {
      {"01", "9501101530003",
       "(01): 13 digits; a GTIN is 14 with its check digit: (01)09501101530003 if this is a GTIN-13, or "
       "(01)95011015300038 with its check digit computed"},
      {"01", "9501101530004", "(01): 13 digits; a GTIN is 14 with its check digit: (01)95011015300045 with its check digit computed"},
      {"00", "75496102926779244",
       "(00): 17 digits; an SSCC is 18 with its check digit: (00)754961029267792446 with its check digit computed"},
      {"414", "950110153000", "(414): 12 digits; a GLN is 13 with its check digit: (414)9501101530003 with its check digit computed"},
      {"402", "9501101000000001", "(402): 16 digits; a GSIN is 17 with its check digit: (402)95011010000000018 with its check digit computed"},
      {"8018", "95011010000000001", "(8018): 17 digits; a GSRN is 18 with its check digit: (8018)950110100000000018 with its check digit computed"},
      {"01", "09501101530003", ""},   // whole
      {"01", "950110153000", ""},     // two short: a length error
      {"01", "950110153000A", ""},    // not digits: a character error
      {"253", "950110153000", ""},    // a key with a serial part: its length rule says it
      {"8006", "9501101530003020", ""},
      {"10", "9501101530003", ""},
      {"99999", "9501101530003", ""},
  };
  for (const Row& row : rows) {
    const auto fault = gs1::shortKeyFault(row.ai, row.typed);
    // The result is read only if there is one; otherwise an empty string is compared with the row.
    // No expected text ends in " [warning]", so these are full findings, unlike the GTIN-13 hint
    // in the value table.
    EXPECT_EQ(fault ? gs1::describe(*fault) + (fault->warning ? " [warning]" : "") : "", row.fault) << row.ai << " " << row.typed;
  }
}

}  // namespace
