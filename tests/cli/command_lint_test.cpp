// GS1's checks in the command: refused by default, reported with --lint=warn,
// skipped with --lint=off; raw --hex data checked only when asked.

#include <gtest/gtest.h>

#include "tests/cli/command_runner.h"

namespace {

using clitest::runEan128;

struct LintCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

class CommandLint : public ::testing::TestWithParam<LintCase> {};

TEST_P(CommandLint, OutcomeAndMessages) {
  const LintCase& c = GetParam();
  const auto r = runEan128(c.args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

const LintCase kCases[] = {
    {"MonthThirteenIsRefused", {"-f", "hri", "(01)09501101530003(17)261399"}, 1, "\n",
     "ean128: argument 1: (17) position 3: month 13 does not exist\n"},
    {"TildeIsOutsideSet82", {"-f", "hri", "(99)ab~c"}, 1, "\n",
     "ean128: argument 1: (99) position 3: '~' is not in GS1's character set 82\n"},
    {"SerialAloneNeedsItsKey", {"-f", "hri", "(21)ABC"}, 1, "\n",
     "ean128: argument 1: (21): needs (01), (03) or (8006)\n"},
    {"EveryFindingOnItsLine", {"-f", "hri", "(21)A B"}, 1, "\n",
     "ean128: argument 1: (21) position 2: a space is not in GS1's character set 82; (21): needs (01), (03) or "
     "(8006)\n"},
    {"CleanLabelPasses", {"-f", "hri", "(01)09501101530003(17)260131(10)ABC123(21)S1"}, 0,
     "(01)09501101530003(17)260131(10)ABC123(21)S1\n", ""},
    {"OnlyTheBadInputFails", {"-f", "hri", "(21)ABC", "(01)09501101530003(21)ABC"}, 1, "\n(01)09501101530003(21)ABC\n",
     "ean128: argument 1: (21): needs (01), (03) or (8006)\n"},
    {"WarnStillEncodes", {"-f", "hri", "--lint=warn", "(17)261399"}, 0, "(17)261399\n",
     "ean128: argument 1: warning: (17) position 3: month 13 does not exist\n"
     "ean128: argument 1: warning: (17): needs (01), (02), (03), (255), (8006) or (8026)\n"},
    {"OffChecksTheCatalogueOnly", {"-f", "hri", "--lint=off", "(17)261399"}, 0, "(17)261399\n", ""},
    {"CatalogueRulesComeFirst", {"-f", "hri", "(17)26139"}, 1, "\n",
     "ean128: argument 1: (17): the value must have exactly 6 characters, it has 5\n"},
    // A key one digit short is refused with both of its readings; asked
    // to, the shipped catalogue appends the check digit to 13 digits, and a
    // GTIN-13 typed with its own digit becomes another GTIN, so say so.
    {"ShortKeyRefused", {"-f", "hri", "(01)9501101530003"}, 1, "\n",
     "ean128: argument 1: (01): 13 digits; a GTIN is 14 with its check digit: (01)09501101530003 if this is a "
     "GTIN-13, or (01)95011015300038 with its check digit computed (--add-check-digits)\n"},
    {"ShortSsccRefused", {"-f", "hri", "(00)75496102926779244"}, 1, "\n",
     "ean128: argument 1: (00): 17 digits; an SSCC is 18 with its check digit: (00)754961029267792446 with its "
     "check digit computed (--add-check-digits)\n"},
    {"ShortKeyWarned", {"-f", "hri", "--lint=warn", "(00)75496102926779244"}, 0, "(00)754961029267792446\n",
     "ean128: argument 1: warning: (00): 17 digits; an SSCC is 18 with its check digit: (00)754961029267792446 "
     "with its check digit computed (--add-check-digits)\n"},
    {"Gtin13IsAWarning", {"-f", "hri", "--add-check-digits", "(01)9501101530003"}, 0, "(01)95011015300038\n",
     "ean128: argument 1: warning: (01): 9501101530003 looks like a GTIN-13 with its check digit; as a 14-digit key "
     "it is (01)09501101530003\n"},
    {"CheckDigitsAdded", {"-f", "hri", "--add-check-digits", "(00)75496102926779244"}, 0,
     "(00)754961029267792446\n", ""},
    {"LoneZeroRefused", {"-f", "hri", "(8010)9501-AB(8011)0"}, 1, "\n",
     "ean128: argument 1: (8011) position 1: must not start with 0\n"},
    {"Gtin13NotWhenLintIsOff", {"-f", "hri", "--lint=off", "(01)9501101530003"}, 0, "(01)95011015300038\n", ""},
    // --hex: raw unless asked
    {"HexIsRawByDefault", {"-x", "-f", "codes", "CF3137323631333939"}, 0, "210 207 49 58 45 204 74 211\n", ""},
    {"HexCheckedOnRequest", {"-x", "--lint=error", "CF303130393530313130313533303030333137323631333939"}, 1,
     "\n", "ean128: argument 1: (17) position 3: month 13 does not exist\n"},
    // Checked, hex data is element strings: hri shows them.
    {"HexCheckedGivesHri", {"-x", "--lint=error", "-f", "hri", "CF303130393530313130313533303030333130414243"}, 0,
     "(01)09501101530003(10)ABC\n", ""},
    {"HexWarnedGivesHri", {"-x", "--lint=warn", "-f", "hri", "CF3137323631333939"}, 0, "(17)261399\n",
     "ean128: argument 1: warning: (17) position 3: month 13 does not exist\n"
     "ean128: argument 1: warning: (17): needs (01), (02), (03), (255), (8006) or (8026)\n"},
    {"HexLongerThanOneSymbol", {"-x", "--lint=error", "-f", "hri",
      "CF3931414141414141414141414141414141414141414141414141414141414141414141414141414141414141414141414141"}, 1,
     "\n", "ean128: argument 1: 50 data characters; one GS1-128 symbol holds at most 48\n"},
    {"HexWarnedOnRequest", {"-x", "--lint=warn", "-f", "codes", "CF3137323631333939"}, 0,
     "210 207 49 58 45 204 74 211\n",
     "ean128: argument 1: warning: (17) position 3: month 13 does not exist\n"
     "ean128: argument 1: warning: (17): needs (01), (02), (03), (255), (8006) or (8026)\n"},
    {"HexOffStaysRaw", {"-x", "--lint=off", "-f", "codes", "CF3137323631333939"}, 0, "210 207 49 58 45 204 74 211\n",
     ""},
    {"HexWithoutLeadingFnc1", {"-x", "--lint=error", "3130414243"}, 1, "\n",
     "ean128: argument 1: the data string does not start with FNC1\n"},
    // The window's separator rule: no FNC1 after (422).
    {"HexMissingSeparator", {"-x", "--lint=error", "CF30313039353031313031353330303033343232323530313041"}, 1,
     "\n", "ean128: argument 1: (422): needs FNC1 after it: a reader that follows GS1 takes (10) for part of its value\n"},
    {"BadLintMode", {"--lint=strict", "(10)A"}, 2, "",
     "ean128: --lint takes error, warn or off, not \"strict\"\nTry 'ean128 --help' for more information.\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What is checked is told in full by the manual (its test checks the words);
// the help says how to relax it.
TEST(CommandLintHelp, SaysHowToRelaxTheChecks) {
  const auto help = runEan128({"--help"});
  for (const char* words : {"--lint MODE", "--lint=warn", "--lint=off", "GS1's rules"}) {
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
  }
}

// A catalogue of one's own that calls the predefined-length (17) variable:
// GS1's table decides the separator, and the value must have its length.
TEST(CommandLintCatalogue, ContradictingThePredefinedTable) {
  clitest::TempDir dir;
  clitest::writeFile(dir / "mine.txt",
                     "01\tGTIN\t13\t1\t1\t0\r\n17\tUSE BY, variable\t6\t0\t0\t0\r\n10\tBATCH\t20\t0\t0\t1\r\n");
  const std::string cat = (dir / "mine.txt").string();
  const std::string input = "(01)09501101530003(17)2601(10)AB";

  const auto strict = runEan128({"-c", cat, "-f", "codes", input});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.out, "\n");
  EXPECT_EQ(strict.err, "ean128: argument 1: (17): the value must have exactly 6 characters, it has 4\n");

  // Off: encoded as given, with an FNC1 after the short (17) so that it
  // reads back as (17)2601 and (10)AB.
  const auto off = runEan128({"-c", cat, "-f", "codes", "--lint=off", input});
  EXPECT_EQ(off.status, 0) << off.err;
  const auto expected = runEan128({"-x", "-f", "codes", "CF3031303935303131303135333030303331373236303" "1CF31304142"});
  EXPECT_EQ(off.out, expected.out);

  // With the right length no FNC1 follows (17), whatever the catalogue says.
  const auto full = runEan128({"-c", cat, "-f", "codes", "(01)09501101530003(17)260131(10)AB"});
  EXPECT_EQ(full.status, 0) << full.err;
  const auto joined = runEan128({"-x", "-f", "codes", "CF303130393530313130313533303030333137323630313331" "31304142"});
  EXPECT_EQ(full.out, joined.out);
}

}  // namespace
