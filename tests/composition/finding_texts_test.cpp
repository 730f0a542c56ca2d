/*
 * Holds the French table of finding texts against the reasons that the GS1 checks really produce.
 * One test compares the table's two languages entry by entry; another drives the checks with
 * fixed, systematic and pseudo-random input through Probe, which collects the reasons left without
 * French. The rest fix how a finding is written out: place, French, then English. They also cover
 * the search on long texts and the finding for a character that cannot be encoded.
 */
#include "composition/finding_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "composition/field_check.h"
#include "gs1/ai_table.h"
#include "gs1/check.h"
#include "gs1/symbol_limits.h"
#include "tests/support/codes.h"

namespace {

// Opens a data string and separates its fields in the messages below.
const std::string F = testsupport::kFnc1Text;

// Collects the placeholders of a text, braces included and in order of appearance. The caller
// compares whole vectors, so a hole that is renamed, missing or moved in the French counts as a
// difference.
std::vector<std::string> holesOf(std::string_view text) {
  std::vector<std::string> holes;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    const std::size_t end = text.find('}', at);
    // A brace that is never closed ends the search; without this the length passed to substr would
    // be computed from npos.
    if (end == std::string_view::npos) break;
    holes.emplace_back(text.substr(at, end - at + 1));
  }
  return holes;
}

TEST(FindingTexts, EveryTextHasItsFrenchWithTheSameHolesInTheSameOrder) {
  std::set<std::string_view> seen;
  for (const composition::FindingText& text : composition::findingTexts()) {
    EXPECT_FALSE(text.english.empty());
    EXPECT_FALSE(text.french.empty()) << text.english;
    EXPECT_EQ(holesOf(text.english), holesOf(text.french)) << text.english;
    // insert reports false for a text already in the set, so an English text listed twice fails
    // here.
    EXPECT_TRUE(seen.insert(text.english).second) << "twice: " << text.english;
  }
}

// Every reason the checks give, found by trying values of every kind on
// every AI of the dictionary and messages that break the pair rules: a
// reason added to the checks without its French fails here.
class Probe {
 public:
  // Runs one value through the element check and through both short-key functions, since each of
  // the three can word reasons of its own.
  void value(std::string_view ai, const std::string& value) {
    std::vector<gs1::Finding> findings;
    gs1::checkElements({{std::string(ai), value}}, findings);
    for (const gs1::Finding& f : findings) note(f);
    if (auto f = gs1::shortKeyWarning(ai, value)) note(*f);
    if (auto f = gs1::shortKeyFault(ai, value)) note(*f);
  }
  void message(const std::string& data) {
    for (const gs1::Finding& f : gs1::checkDataString(data)) note(f);
  }
  void note(const gs1::Finding& f) {
    ++reasons_;
    // insert is true the first time a reason turns up, so frenchReason is asked once per distinct
    // reason, however many thousand findings repeat it. The set of missing reasons also comes out
    // sorted, whatever the order of probing.
    if (seen_.insert(f.reason).second && !composition::frenchReason(f.reason)) missing_.insert(f.reason);
  }
  const std::set<std::string>& missing() const { return missing_; }
  std::size_t reasons() const { return reasons_; }

 private:
  std::set<std::string> seen_, missing_;
  // Counts findings, repeats included; the test uses it to see that the probing really produced
  // something.
  std::size_t reasons_ = 0;
};

// A linear congruential generator: unsigned arithmetic wraps at 32 bits, and the same start seed
// gives the same texts on every run, so a failure can be repeated. The seed is a reference and
// moves on with each character, which keeps successive calls from returning the same text.
std::string randomText(std::uint32_t& seed, std::size_t length, std::string_view alphabet) {
  std::string text;
  for (std::size_t k = 0; k < length; ++k) {
    // The lowest bits of such a generator repeat after short periods, so the shift drops eight of
    // them before a character is chosen.
    seed = seed * 1664525u + 1013904223u;
    text += alphabet[(seed >> 8) % alphabet.size()];
  }
  return text;
}

TEST(FindingTexts, EveryReasonTheChecksGiveHasItsFrench) {
  const std::vector<std::string> values = {
      "", "0", "1", "9", "00", "13", "99", "999", "A", "a", " ", "\xE9", "\x07", "%", "%G1", "%4A", "-", "--", "=",
      "AB==", "A===", "ABCD=", "0000", "261399", "260230", "250229", "260200", "261200", "2613", "2500", "2459",
      "2360", "2461", "123456789012", "0950110153000", "09501101530003", "09501101530004", "12", "0102", "0201",
      "0100", "0001", "1/0", "0/1", "2/1", "1/2", "01/2", "a/b", "/", "1800000001", "3600000001", "12345678901",
      "GB82WEST12345698765432", "XX82WEST12345698765432", "GB00WEST12345698765432", "GB", "GB8", "GB82WES",
      "GB82" + std::string(40, '1'), "GB82west12345698765432", "ABCDEFGHIJKL", "1A", "AA", "A1", "XYZ", "ZZ",
      "2", "_", "!", "20261399", "20260230", "20250229", "20240229", "20261200", "2026123", "202612310",
  };
  const std::string digits = "0123456789";
  const std::string letters = "0123456789ABCXYZabc-_#/!%= ";
  Probe probe;
  std::uint32_t seed = 1;
  for (const gs1::AiInfo& info : gs1::aiTable()) {
    for (const std::string& v : values) probe.value(info.ai, v);
    // Lengths from 1 to 95, in digits and in letters, so that values too short and too long for an
    // AI come up along with those that fit.
    for (std::size_t n = 1; n <= 95; ++n) {
      probe.value(info.ai, std::string(n, '1'));
      probe.value(info.ai, std::string(n, 'A'));
    }
    // AIs starting with 811 get 20000 random values instead of 40, and digits alone: about 285 for
    // each length from 1 to 70.
    const bool coupon = info.ai.substr(0, 3) == "811";
    for (int k = 0; k < (coupon ? 20000 : 40); ++k) {
      // Length and alphabet both follow k: outside the coupons, even k gives digits of odd length
      // (k = 4: 5 digits) and odd k gives mixed characters of even length (k = 5: 6 characters).
      probe.value(info.ai, randomText(seed, 1 + k % 70, k % 2 == 0 || coupon ? digits : letters));
    }
    // Alone in a message: its requirements; with what it excludes: the clash.
    probe.message(F + std::string(info.ai) + "1");
    for (const gs1::AiPattern& other : info.excludes) {
      std::string ai(other.text);
      // An n in a pattern stands for a digit; 0 is put in to get an AI that a message can carry,
      // as 310n would become 3100.
      for (char& c : ai) c = c == 'n' ? '0' : c;
      probe.message(F + std::string(info.ai) + "1" + F + ai + "1");
    }
  }
  // Faults in the message itself and not in a value: a repeated AI, no opening FNC1, nothing but
  // FNC1, doubled markers, an unknown AI, fields that run together.
  for (const std::string& data : {F + "10A" + F + "10B", F + "8030ABC" + F + "2531234567890123",
                                  std::string("10A"), F, F + F, F + "10A" + F + F, F + "99X" + F, F + "4222501",
                                  F + "5ABC", F + "01" + F + "10A", F + "4222502" + "10AB"}) {
    probe.message(data);
  }
  // One symbol's limits: each way of cutting, and the width.
  const std::string gtin = "0109501101530003";
  // The last entry is built by a lambda called on the spot: 12 fields of 42 characters, each
  // followed by FNC1, far more than a cut in two could serve.
  for (const std::string& data :
       {F + "10" + std::string(20, 'A') + F + "21" + std::string(24, 'B'),
        F + gtin + "10ABCDEFGHIJ1234567890" + F + "21ABCDEFGHIJ123456789", F + "91" + std::string(90, 'A'),
        F + gtin + "91" + std::string(90, 'A'),
        F + gtin + "10" + std::string(20, 'A') + F + "21" + std::string(20, 'B') + F + "240" + std::string(30, 'C'),
        F + [] {
          std::string list;
          for (int k = 0; k < 12; ++k) list += "10" + std::string(40, 'A') + F;
          return list;
        }()}) {
    if (auto f = gs1::dataLengthFault(data)) probe.note(*f);
  }
  if (auto f = gs1::symbolWidthFault(178.8)) probe.note(*f);
  // Without this the test would also pass if the probes found nothing at all, since the set of
  // missing reasons would then be empty.
  EXPECT_GT(probe.reasons(), 10000u);
  // One failure for each missing reason, so a single run lists all that still need French.
  for (const std::string& reason : probe.missing()) ADD_FAILURE() << "no French for: " << reason;
}

TEST(FindingTexts, AFindingReadsFrenchThenEnglish) {
  struct Case {
    gs1::Finding finding;
    std::string text;
  };
  // An empty AI leaves out the brackets, position 0 leaves out the position, and a reason without
  // French stands alone in English. French letters are single bytes here. Where an escape is
  // followed by a letter that is also a hex digit, the literal is split: in "\xE9" "es" the e
  // would otherwise be read as part of the escape.
  const Case cases[] = {
      {{"17", 3, "month 13 does not exist", false}, "(17) position 3 : le mois 13 n'existe pas / month 13 does not exist"},
      {{"21", 0, "needs (01), (03) or (8006)", false},
       "(21) : demande (01), (03) ou (8006) / needs (01), (03) or (8006)"},
      {{"", 5, "an FNC1 where no element string ends", false},
       "position 5 : un FNC1 l\xE0 o\xF9 aucun \xE9l\xE9ment ne finit / an FNC1 where no element string ends"},
      {{"", 0, "the data string holds no element string", false},
       "la cha\xEEne de donn\xE9" "es ne contient aucun \xE9l\xE9ment / the data string holds no element string"},
      {{"17", 1, "February 2026 has no day 30", false},
       "(17) position 1 : f\xE9vrier 2026 n'a pas de jour 30 / February 2026 has no day 30"},
      {{"8110", 20, "expiration date: date too short: it takes 6 digits", false},
       "(8110) position 20 : la date d'expiration : la date : trop peu de chiffres, il en faut 6 / "
       "expiration date: date too short: it takes 6 digits"},
      {{"", 0, "60 data characters; one GS1-128 symbol holds at most 48: two symbols fit, cut before (10) or (21)", false},
       "60 caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus 48 : deux symboles suffisent, "
       "coup\xE9s avant (10) ou (21) / 60 data characters; one GS1-128 symbol holds at most 48: two symbols fit, cut "
       "before (10) or (21)"},
      {{"10", 2, "a space is not in GS1's character set 82", false},
       "(10) position 2 : une espace n'est pas dans le jeu de caract\xE8res 82 de GS1 / "
       "a space is not in GS1's character set 82"},
      {{"", 0, "a reason of no table", false}, "a reason of no table"},
  };
  for (const Case& c : cases) EXPECT_EQ(composition::bilingualFinding(c.finding), c.text);
}

// Reasons are short, but the table takes any text: one of many separators
// is declined (or given) after a bounded search, not an exponential one.
TEST(FindingTexts, TextsOfManySeparatorsAreAnsweredAtOnce) {
  // Each of the 300 separators is a place where the text might be cut into a known part and a
  // rest. The endings "x" and "does not exist!" match nothing, so no early success can hide the
  // cost of trying the cuts.
  std::string colons, spaces;
  for (int k = 0; k < 300; ++k) colons += "date: ";
  for (int k = 0; k < 300; ++k) spaces += "hour 1 ";
  EXPECT_FALSE(composition::frenchReason(colons + "x").has_value());
  EXPECT_FALSE(composition::frenchReason(spaces + "does not exist!").has_value());
  EXPECT_EQ(composition::frenchReason("expiration date: start date: month 13 does not exist"),
            "la date d'expiration : la date de d\xE9" "but : le mois 13 n'existe pas");
}

// An empty symbol says which character of which row the bar code cannot hold.
TEST(FindingTexts, AnUnencodableCharacterIsNamedWithItsRow) {
  struct Case {
    std::vector<std::string> rows;
    std::string text;
  };
  // Rows and characters are counted from 1, and the AI counts too: in "21X\xE9Y" the byte E9 is
  // character 4. Code 7 is a control character, so the text gives its number without showing it.
  const Case cases[] = {
      {{"10AB", "21X\xE9Y"},
       "ligne 2, caract\xE8re 4 : '\xE9' (code 233) ne peut pas \xEAtre cod\xE9 dans le symbole / "
       "row 2, character 4: '\xE9' (code 233) cannot be encoded"},
      {{"10\x07"},
       "ligne 1, caract\xE8re 3 : le code 7 ne peut pas \xEAtre cod\xE9 dans le symbole / "
       "row 1, character 3: code 7 cannot be encoded"},
  };
  for (const Case& c : cases) {
    composition::FieldList list;
    for (const std::string& row : c.rows) list.append(row);
    const composition::Refreshed refreshed = composition::refreshAndCheck(list);
    EXPECT_TRUE(refreshed.symbol.empty());
    ASSERT_FALSE(refreshed.findings.empty());
    EXPECT_EQ(composition::bilingualFinding(refreshed.findings.front()), c.text);
  }
  // A row that can be encoded gives no finding, so the result above does not come from a function
  // that always answers.
  composition::FieldList fine;
  fine.append("10AB");
  EXPECT_FALSE(composition::unencodableFinding(fine.rows()).has_value());
}

}  // namespace
