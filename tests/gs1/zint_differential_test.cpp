// Our verdict on one element string against libzint's GS1 verification
// (BARCODE_GS1_128 in GS1_MODE): several hundred element strings, valid and
// not, give the same verdict, or differ for a reason listed below. GS1's
// own engine judges the whole messages (engine_verdicts_test.cpp); libzint
// adds the position of a bad character and its generated values.
//
// libzint checks values only (characters, lengths, the dictionary's
// linters), not the message rules, so each case is a single element string
// and ours is the first finding of gs1::checkElements on its value.

#include <zint.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gs1/ai_table.h"
#include "gs1/check.h"
#include "gs1/check_digit.h"
#include "gs1/code_lists.h"

namespace {

// The message rules' findings on a lone element string ("needs (37)", the
// (8030) rule) stand at position 0 and come after those on its value.
bool messageRule(const gs1::Finding& f) { return f.position == 0 && f.reason.starts_with("needs "); }

// What the shipped checks find wrong with the value alone: the first error
// before the message rules, which libzint does not apply.
std::optional<gs1::Finding> ourVerdict(const std::string& ai, const std::string& value) {
  std::vector<gs1::Finding> findings;
  gs1::checkElements({{ai, value}}, findings);
  for (const gs1::Finding& f : findings) {
    // Stopping here is enough because the message rules' findings come after those on the value.
    if (messageRule(f)) break;
    // Warnings are passed over: a value that only draws warnings counts as accepted.
    if (!f.warning) return f;
  }
  return std::nullopt;
}

struct ZintVerdict {
  bool refused = false;
  std::string text;
};

// Encodes the one element string in libzint's bracketed form, such as "[10]ABC123", with a new
// symbol for each call so that no setting or error text is left from the case before.
ZintVerdict zintVerdict(const std::string& ai, const std::string& value) {
  const std::string input = "[" + ai + "]" + value;
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_GS1_128;
  symbol->input_mode = GS1_MODE;
  // The length is passed explicitly, so the input's end does not depend on a terminating zero.
  const int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.data()),
                                     static_cast<int>(input.size()));
  // The text is copied into the verdict before the symbol that holds it is deleted. Any nonzero
  // result counts as a refusal, libzint's warnings included.
  ZintVerdict verdict{result != 0, symbol->errtxt};
  ZBarcode_Delete(symbol);
  return verdict;
}

// Why the two may differ. Each reason names what decides it.
struct Disagreement {
  const char* reason;
  // A plain function pointer, so the lambdas in the table cannot capture anything. The flag "ours"
  // is true when our checks refuse the value, not when they accept it.
  bool (*applies)(const std::string& ai, const std::string& value, const ZintVerdict& zint, bool ours);
};

// Tells whether four digits stand at the given offset; a value too short to hold them gives false.
bool startsWithPrefixForm(const std::string& v, std::size_t from) {
  if (v.size() < from + 4) return false;
  for (std::size_t k = from; k < from + 4; ++k) {
    if (v[k] < '0' || v[k] > '9') return false;
  }
  return true;
}

// libzint's dictionary and code lists are older than the shipped
// dictionary: AIs it does not know, currencies it does not list. Those
// cases are left to GS1's own engine (engine_verdicts_test.cpp).
bool olderDictionary(const std::string& ai, const std::string& v, const ZintVerdict& z) {
  // The AI is part of the searched text, so a refusal of the value for some other reason does not
  // match.
  if (z.refused && z.text.find("Invalid AI (" + ai + ")") != std::string::npos) return true;
  if (!(ai.starts_with("391") || ai.starts_with("393")) || ai.size() != 4) return false;
  const std::string code = v.substr(0, 3);
  // These currencies are set aside whatever libzint said about them, even where both verdicts
  // agree.
  return code == "191" || code == "694" || code == "931" || code == "932" || code == "396" || code == "924";
}

// Each entry requires that we refuse and libzint accepts. A value that libzint refuses and we
// accept is therefore never explained here and fails the test, unless olderDictionary has already
// set it aside.
const Disagreement kDisagreements[] = {
    {"libzint lets a lone 0 through nozeroprefix, which GS1's engine refuses",
     [](const std::string& ai, const std::string& v, const ZintVerdict& z, bool ours) {
       return ours && !z.refused && ai == "8011" && v == "0";
     }},
    {"libzint does not check the form of a GS1 Company Prefix (gcppos1)",
     [](const std::string& ai, const std::string& v, const ZintVerdict& z, bool ours) {
       // The lookup gives null for an AI that is not in the table, so the pointer is tested before
       // its components are read.
       const gs1::AiInfo* info = gs1::findAi(ai);
       if (!ours || z.refused || info == nullptr) return false;
       for (const gs1::Component& c : info->components) {
         for (const gs1::Lint& lint : c.linters) {
           if (lint.name == "gcppos1" && !startsWithPrefixForm(v, 0)) return true;
         }
       }
       return false;
     }},
    {"libzint 2.11's couponcode does not compare the start date with the expiration date",
     [](const std::string& ai, const std::string& v, const ZintVerdict& z, bool ours) {
       const auto finding = ourVerdict(ai, v);
       // The finding may be empty, so "ours" has to be tested first: short-circuiting keeps the
       // dereference from being reached for an accepted value.
       return ours && !z.refused && ai == "8110" && finding->reason.find("after the expiration") != std::string::npos;
     }},
};

// Gives the first matching reason, or null when the difference is not listed, which the test
// reports as a failure.
const char* reasonFor(const std::string& ai, const std::string& value, const ZintVerdict& zint, bool ours) {
  for (const Disagreement& d : kDisagreements) {
    if (d.applies(ai, value, zint, ours)) return d.reason;
  }
  return nullptr;
}

struct Case {
  std::string ai;
  std::string value;
};

// Written by hand: each linter's edges, and the values of the other tables.
std::vector<Case> handCases() {
  // No expected verdict is written beside a value, since the test only compares the two sides.
  // Many values come in pairs that differ in one detail, such as a right and a wrong check digit
  // for (00), so that both verdicts occur.
  return {
      {"00", "009501101530000038"}, {"00", "009501101530000039"}, {"01", "09501101530003"}, {"01", "09501101530004"},
      {"01", "0950110153000"},      {"01", "0950110153000A"},     {"02", "09501101530003"}, {"10", "ABC123"},
      {"10", "AB C"},               {"10", "A#1"},                {"10", "ABCDEFGHIJKLMNOPQRST"},
      {"10", "ABCDEFGHIJKLMNOPQRSTU"}, {"10", "!\"%&'()*+,-./:;<=>?_z"}, {"11", "260200"},  {"11", "250229"},
      {"11", "240229"},             {"17", "261399"},             {"17", "260132"},         {"17", "000229"},
      {"17", "26O131"},             {"17", "2601"},               {"20", "0A"},             {"21", "ab~c"},
      {"253", "9501101530003"},     {"253", "9501101530004"},     {"253", "9501101530003ABC"}, {"255", "9501101530003123"},
      {"3103", "001250"},           {"3103", "00125"},            {"3910", "978100"},       {"3910", "999100"},
      {"3930", "840199"},           {"401", "9501ABC"},           {"402", "95011010000000019"}, {"410", "9501101530003"},
      {"421", "250ABC"},            {"421", "999ABC"},            {"422", "250"},           {"422", "000"},
      {"423", "250276380"},         {"423", "25027638"},          {"423", "250276999"},     {"4300", "ABC%20DEF"},
      {"4300", "100%"},             {"4300", "%4G"},              {"4307", "FR"},           {"4307", "fr"},
      {"4307", "UK"},               {"4309", "18000000003600000000"}, {"4309", "18000000013600000000"},
      {"4309", "18000000003600000001"}, {"4321", "1"},           {"4321", "2"},            {"4324", "2601012359"},
      {"4324", "2601012400"},       {"4330", "001234-"},          {"4330", "001234+"},      {"7003", "2601011260"},
      {"7006", "260200"},           {"7007", "260101260131"},     {"7007", "260101260132"}, {"7011", "260101"},
      {"7011", "2601012360"},       {"7030", "999ABC"},           {"7030", "998ABC"},       {"7040", "1ABC"},
      {"7040", "1AB."},             {"7041", "BX"},               {"7041", "bx"},           {"7241", "80"},
      {"7241", "50"},               {"7250", "20240229"},         {"7250", "19000229"},     {"7252", "9"},
      {"7252", "3"},                {"7258", "2/3"},              {"7258", "3/2"},          {"8001", "08500100007611"},
      {"8001", "00000100007611"},   {"8001", "08500100007621"},   {"8003", "09501101530003SER1"},
      {"8003", "19501101530003"},   {"8006", "095011015300030203"}, {"8006", "095011015300030302"},
      {"8006", "095011015300030002"}, {"8007", "DE89370400440532013000"}, {"8007", "DE89370400440532013001"},
      {"8007", "XX89370400440532013000"}, {"8008", "26010123"},  {"8008", "2601012400"},   {"8008", "260101125960"},
      {"8010", "9501-AB/#"},        {"8010", "9501ab"},           {"8011", "12345"},        {"8011", "012345"},
      {"8011", "0"},                {"8013", "95011015ABCQ9"},    {"8013", "95011015ABCQ8"}, {"8014", "10000000000ALE"},
      {"8014", "1000000000047"},    {"8017", "950110153000000011"}, {"8026", "095011015300030203"},
      {"8030", "AB="},              {"8030", "ABC="},             {"8110", "195011010001233150110123"},
      {"8112", "1195011010001230000001"}, {"8112", "2195011010001230000001"}, {"91", "\xE9"}, {"99", "A\tB"},
      {"99", ""},                   {"3910", "191100"},           {"3910", "924100"},       {"401", "95A1XYZ"},
      {"401", "950"},               {"8110", "19501101000123315011012332612014261231"},
      {"8110", "195011010001230150110123"}, {"8112", "11950110100012300000012"},
  };
}

constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kCset39 = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The padding sign "=" is left out, so generated values of this set are unpadded until the final
// change adds or swaps a character.
constexpr std::string_view kCset64 = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

bool hasLint(const gs1::Component& c, std::string_view name) {
  for (const gs1::Lint& lint : c.linters) {
    if (lint.name == name) return true;
  }
  return false;
}

// A value of the right shape for every component, made plausible for the
// common linters; then, half the time, one character changed or the length
// moved by one.
std::string generatedValue(const gs1::AiInfo& info, std::mt19937& random) {
  const auto pick = [&](std::string_view set) { return set[random() % set.size()]; };
  // The remainder needs a list that is not empty.
  const auto listed = [&](const gs1::CodeList& codes) { return std::string(codes[random() % codes.size()]); };
  std::string value;
  for (const gs1::Component& c : info.components) {
    // Leaving out an optional component ends the value: a later component written after the gap
    // would be read in its place.
    if (c.optional && random() % 2 == 0) break;
    // Short enough for one symbol: libzint refuses more than 60 symbol characters.
    const std::size_t longest = std::max<std::size_t>(c.minLength, std::min<std::size_t>(c.maxLength, 24));
    // The +1 makes the upper length reachable and keeps the divisor above zero. A component of 1
    // to 90 characters gets 1 to 24, one fixed at 6 always gets 6, and one whose minimum is above
    // 24 gets just that minimum.
    const std::size_t length = c.minLength + random() % (longest - c.minLength + 1);
    std::string part;
    const std::string_view set = c.charset == gs1::Charset::N   ? std::string_view("0123456789")
                                 : c.charset == gs1::Charset::X ? kCset82
                                 : c.charset == gs1::Charset::Y ? kCset39
                                                                : kCset64;
    // Random characters fill the component first; the linter lines below then replace the whole
    // part where its content must follow a rule, whatever length was drawn.
    for (std::size_t k = 0; k < length; ++k) part += pick(set);
    // Pads to two digits, so 7 becomes "07"; the argument must be below 100.
    const auto two = [&](unsigned n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
    // Days stop at 28 so that the date exists in every month of every year.
    const std::string date = two(random() % 100) + two(1 + random() % 12) + two(1 + random() % 28);
    if (hasLint(c, "yymmd0") || hasLint(c, "yymmdd")) part = date;
    if (hasLint(c, "yyyymmdd")) part = "20" + date;
    if (hasLint(c, "hhmi")) part = two(random() % 24) + two(random() % 60);
    if (hasLint(c, "hh")) part = two(random() % 24);
    if (hasLint(c, "mi") || hasLint(c, "ss")) part = two(random() % 60);
    if (hasLint(c, "iso3166") || hasLint(c, "iso3166999")) part = listed(gs1::countryNumericCodes());
    if (hasLint(c, "iso3166alpha2")) part = listed(gs1::countryAlpha2Codes());
    if (hasLint(c, "iso4217")) part = listed(gs1::currencyCodes());
    if (hasLint(c, "packagetype")) part = listed(gs1::packageTypeCodes());
    if (hasLint(c, "yesno")) part = std::string(1, "01"[random() % 2]);
    if (hasLint(c, "winding")) part = std::string(1, "019"[random() % 3]);
    if (hasLint(c, "iso5218")) part = std::string(1, "0129"[random() % 4]);
    if (hasLint(c, "zero")) part = "0";
    if (hasLint(c, "hyphen")) part = "-";
    if (hasLint(c, "mediatype")) part = two(80 + random() % 20);
    if (hasLint(c, "pieceoftotal")) part = "0102";
    // Only a part made of zeros alone is changed, and only in its last digit.
    if (hasLint(c, "nonzero") && part.find_first_not_of('0') == std::string::npos) part.back() = '1';
    // This has to stay the last replacement, because the check digit is computed from the
    // characters before it and a later change to them would make it wrong.
    if (hasLint(c, "csum") && !part.empty()) part.back() = gs1::checkDigit(part.substr(0, part.size() - 1));
    value += part;
  }
  // About half of the values are altered, and an altered one may still be valid: the new character
  // can equal the old one, and a variable-length value can lose or gain a character. That is
  // harmless here, as no verdict is assumed.
  if (random() % 2 == 0 && !value.empty()) {
    switch (random() % 3) {
      // 32 plus 0 to 94 covers printable ASCII from the space to "~", including characters outside
      // the GS1 sets.
      case 0: value[random() % value.size()] = static_cast<char>(32 + random() % 95); break;
      case 1: value.pop_back(); break;
      default: value += pick(kCset82); break;
    }
  }
  return value;
}

std::vector<Case> generatedCases() {
  // The fixed seed makes the generator start alike on every run, so a failing case comes back. All
  // values draw from this one sequence, so an added draw or a changed table entry shifts the
  // values after it.
  std::mt19937 random(1021);
  std::vector<Case> cases;
  for (const gs1::AiInfo& info : gs1::aiTable()) {
    // One AI of each range of measures is enough.
    if (info.ai.size() == 4 && info.ai[0] == '3' && info.ai[3] != '2') continue;
    for (int k = 0; k < 2; ++k) cases.push_back({std::string(info.ai), generatedValue(info, random)});
  }
  return cases;
}

TEST(ZintDifferential, SameVerdictOrAListedReason) {
  std::vector<Case> cases = handCases();
  const std::vector<Case> generated = generatedCases();
  cases.insert(cases.end(), generated.begin(), generated.end());
  // A floor on the number of cases, so that a shrunken AI table cannot let the test pass with
  // little compared.
  ASSERT_GT(cases.size(), 500u);

  int refusedByBoth = 0, acceptedByBoth = 0, explained = 0, samePosition = 0, leftToTheEngine = 0;
  for (const Case& c : cases) {
    const bool ours = ourVerdict(c.ai, c.value).has_value();
    const ZintVerdict zint = zintVerdict(c.ai, c.value);
    // Runs before the verdicts are compared, so these cases count neither as agreement nor as
    // explained.
    if (olderDictionary(c.ai, c.value, zint)) {
      ++leftToTheEngine;
      continue;
    }
    // Both flags mean "refused", so equality is agreement.
    if (ours == zint.refused) {
      (ours ? refusedByBoth : acceptedByBoth) += 1;
      // A character outside its set: both name the same position.
      if (ours && (zint.text.find("Invalid CSET") != std::string::npos ||
                   zint.text.find("Non-numeric character") != std::string::npos)) {
        const std::size_t at = zint.text.find("position ");
        // Without this stop, a text lacking the word would send npos + 9 into substr.
        ASSERT_NE(at, std::string::npos) << zint.text;
        // "position " is 9 characters long, so at + 9 is the first digit, and std::stoul stops at
        // the first character after the number. The finding can be dereferenced because "ours" is
        // true here.
        EXPECT_EQ(ourVerdict(c.ai, c.value)->position, std::stoul(zint.text.substr(at + 9)))
            << "(" << c.ai << ")" << c.value << ": " << zint.text;
        ++samePosition;
      }
      continue;
    }
    if (reasonFor(c.ai, c.value, zint, ours) != nullptr) {
      ++explained;
      continue;
    }
    const auto finding = ourVerdict(c.ai, c.value);
    // A failure is recorded and the loop goes on, so one run lists every unexplained difference.
    ADD_FAILURE() << "(" << c.ai << ")" << c.value << ": ours " << (ours ? gs1::describe(*finding) : "accepted")
                  << ", libzint " << (zint.refused ? zint.text : "accepted");
  }
  // Both kinds are well represented: the test compares something.
  EXPECT_GT(refusedByBoth, 150);
  EXPECT_GT(acceptedByBoth, 150);
  // This count is a part of refusedByBoth, not a further group: it covers the refusals where the
  // two positions were compared.
  EXPECT_GT(samePosition, 30);
  std::printf(
      "refused by both %d (%d at the same bad character), accepted by both %d, explained differences %d, "
      "left to GS1's engine %d\n",
      refusedByBoth, samePosition, acceptedByBoth, explained, leftToTheEngine);
}

}  // namespace
