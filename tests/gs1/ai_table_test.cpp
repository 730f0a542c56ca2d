// The generated table against the dictionary file it was made from, read
// here independently; the predefined-length flags against GS1's table of
// prefixes; the country codes from iso-codes against GS1's own lists.

#include "gs1/ai_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gs1/ai_slot.h"
#include "gs1/code_lists.h"

namespace {

const std::string kData = EAN128_DATA_DIR;

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The dictionary's own notation of an entry's layout: "* N14,csum,gcppos2 ex=255,37".
std::string notation(const gs1::AiInfo& info) {
  static constexpr char kSets[] = {'N', 'X', 'Y', 'Z'};
  std::string text = info.predefinedLength ? "*" : "";
  for (const gs1::Component& c : info.components) {
    if (!text.empty()) text += ' ';
    if (c.optional) text += '[';
    text += kSets[static_cast<int>(c.charset)];
    if (c.minLength != c.maxLength) text += "..";
    text += std::to_string(c.maxLength);
    if (c.optional) text += ']';
    for (const gs1::Lint& lint : c.linters) text += "," + std::string(lint.name);
  }
  for (const gs1::Requirement& r : info.requirements) {
    text += " req=";
    for (std::size_t k = 0; k < r.alternatives.size(); ++k) {
      if (k > 0) text += ',';
      for (std::size_t j = 0; j < r.alternatives[k].ais.size(); ++j) {
        if (j > 0) text += '+';
        text += r.alternatives[k].ais[j].text;
      }
    }
  }
  if (!info.excludes.empty()) {
    text += " ex=";
    for (std::size_t k = 0; k < info.excludes.size(); ++k) text += (k > 0 ? "," : "") + std::string(info.excludes[k].text);
  }
  return text;
}

struct Line {
  std::string notation;
  std::string title;
};

// AI -> what its dictionary line says, ranges expanded; flags other than
// "*" and the Digital Link attributes left out.
std::map<std::string, Line> readDictionary() {
  std::ifstream in(kData + "/gs1-syntax-dictionary.txt");
  EXPECT_TRUE(in) << "cannot read the dictionary";
  std::map<std::string, Line> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t hash = line.find('#');
    std::string title = hash == std::string::npos ? "" : line.substr(hash + 1);
    title.erase(0, title.find_first_not_of(' '));
    title.erase(title.find_last_not_of(' ') + 1);
    std::vector<std::string> w = words(line.substr(0, hash));
    if (w.empty()) continue;
    std::string text;
    for (std::size_t k = 1; k < w.size(); ++k) {
      const std::string& t = w[k];
      if (k == 1 && t.find_first_of("NXYZ[") != 0 && t.find_first_not_of("*!?\"$%&'()+,-./:;<=>@[\\]^_`{|}~") == std::string::npos) {
        if (t.find('*') != std::string::npos) text += "*";
        continue;
      }
      if (t.starts_with("dlpkey")) continue;
      text += (text.empty() ? "" : " ") + t;
    }
    const std::string first = w[0].substr(0, w[0].find('-'));
    const std::string last = w[0].find('-') == std::string::npos ? first : w[0].substr(w[0].find('-') + 1);
    for (int n = std::stoi(first); n <= std::stoi(last); ++n) {
      std::string ai = std::to_string(n);
      ai.insert(0, first.size() - ai.size(), '0');
      out[ai] = {text, title};
    }
  }
  return out;
}

// Latin-1 titles in the table, UTF-8 in the file.
std::string latin1(const std::string& utf8) {
  std::string out;
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    if (c == 0xC2 || c == 0xC3) out += static_cast<char>(((c & 3) << 6) | (static_cast<unsigned char>(utf8[++k]) & 0x3F));
    else out += static_cast<char>(c);
  }
  return out;
}

TEST(AiTable, HoldsEveryEntryOfTheDictionaryAsWritten) {
  const std::map<std::string, Line> dictionary = readDictionary();
  ASSERT_GT(dictionary.size(), 500u);
  std::set<std::string> seen;
  for (const gs1::AiInfo& info : gs1::aiTable()) {
    const std::string ai(info.ai);
    SCOPED_TRACE(ai);
    EXPECT_TRUE(seen.insert(ai).second) << "listed twice";
    const auto it = dictionary.find(ai);
    ASSERT_NE(it, dictionary.end()) << "not in the dictionary";
    std::string expected = it->second.notation;
    // Ours puts "*" first, then the components, req= and ex=.
    std::vector<std::string> w = words(expected), req, ex, rest;
    for (const std::string& t : w) (t.starts_with("req=") ? req : t.starts_with("ex=") ? ex : rest).push_back(t);
    expected.clear();
    for (const auto* group : {&rest, &req, &ex}) {
      for (const std::string& t : *group) expected += (expected.empty() ? "" : " ") + t;
    }
    EXPECT_EQ(notation(info), expected);
    if (!it->second.title.empty()) {
      EXPECT_EQ(info.title, latin1(it->second.title));
    }
    EXPECT_EQ(gs1::findAi(ai), &info);
  }
  EXPECT_EQ(seen.size(), dictionary.size());
}

// What a dictionary pattern says: "310n" matches 3100..3109, "31nn" any
// 31xx; otherwise the AI itself.
bool matchesPattern(std::string_view pattern, std::string_view ai) {
  if (pattern.size() != ai.size()) return false;
  for (std::size_t k = 0; k < ai.size(); ++k) {
    if (pattern[k] == 'n' ? (ai[k] < '0' || ai[k] > '9') : pattern[k] != ai[k]) return false;
  }
  return true;
}

// The slot ranges that the pair rules match by say what the patterns say.
TEST(AiTable, PatternRangesMatchWhatThePatternsSay) {
  std::size_t patterns = 0;
  const auto agree = [&](const gs1::AiPattern& p) {
    ++patterns;
    for (const gs1::AiInfo& info : gs1::aiTable()) {
      const int slot = gs1::aiSlot(info.ai);
      EXPECT_EQ(slot >= p.firstSlot && slot <= p.lastSlot, matchesPattern(p.text, info.ai))
          << p.text << " " << info.ai;
    }
  };
  for (const gs1::AiInfo& info : gs1::aiTable()) {
    for (const gs1::Requirement& r : info.requirements) {
      for (const gs1::Alternative& a : r.alternatives) {
        for (const gs1::AiPattern& p : a.ais) agree(p);
      }
    }
    for (const gs1::AiPattern& p : info.excludes) agree(p);
  }
  EXPECT_GT(patterns, 500u);
}

TEST(AiTable, FindsOnlyAisOfTheDictionary) {
  for (const char* ai : {"", "0", "1", "04", "14", "23", "418", "99999", "0a", "01 ", "9999"}) {
    EXPECT_EQ(gs1::findAi(ai), nullptr) << ai;
  }
  ASSERT_NE(gs1::findAi("8030"), nullptr);
  EXPECT_EQ(gs1::findAi("8030")->title, "DIGSIG");
}

// GS1's table of the prefixes whose AIs need no FNC1 after them.
bool inPrefixTable(std::string_view ai) {
  static const std::set<std::string, std::less<>> kPrefixes = {"00", "01", "02", "03", "04", "11", "12", "13",
                                                               "14", "15", "16", "17", "18", "19", "20", "31",
                                                               "32", "33", "34", "35", "36", "41"};
  return kPrefixes.count(ai.substr(0, 2)) > 0;
}

// The flag the data string's FNC1 rule reads; an AI outside the dictionary
// has none, so an FNC1 follows it, which every reader reads right.
bool isPredefinedLength(std::string_view ai) {
  const gs1::AiInfo* info = gs1::findAi(ai);
  return info != nullptr && info->predefinedLength;
}

TEST(PredefinedLength, TheStarFlagsAgreeWithGs1sPrefixTable) {
  for (const gs1::AiInfo& info : gs1::aiTable()) {
    EXPECT_EQ(isPredefinedLength(info.ai), inPrefixTable(info.ai)) << info.ai;
    if (info.predefinedLength) {
      EXPECT_TRUE(gs1::isFixedLength(info)) << info.ai;
    }
  }
  // (235) is variable: prefix 23 left the table.
  EXPECT_FALSE(isPredefinedLength("235"));
  // Prefixes of the table with no AI of the dictionary (04, 14, 18, 19,
  // 418): unknown AIs get an FNC1, which every reader reads right.
  for (const char* ai : {"04", "14", "18", "19", "418", "23", ""}) EXPECT_FALSE(isPredefinedLength(ai)) << ai;
}

std::vector<std::string> listFile(const std::string& name) {
  std::ifstream in(kData + "/gs1-code-lists/" + name);
  EXPECT_TRUE(in) << name;
  std::set<std::string> codes;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) codes.insert(line);
  }
  return {codes.begin(), codes.end()};
}

std::vector<std::string> strings(const gs1::CodeList& codes) {
  std::vector<std::string> all;
  for (std::size_t k = 0; k < codes.size(); ++k) all.emplace_back(codes[k]);
  return all;
}

TEST(CodeLists, DebiansCountryCodesAgreeWithGs1s) {
  EXPECT_EQ(strings(gs1::countryNumericCodes()), listFile("iso3166-num3.txt"));
  EXPECT_EQ(strings(gs1::countryAlpha2Codes()), listFile("iso3166-alpha2.txt"));
}

// Codes are padded to the list's widest inside: a shorter code, a prefix of
// one or a code with its padding must not be found.
TEST(CodeLists, FindEveryCodeListedAndNothingElse) {
  for (const gs1::CodeList& codes : {gs1::countryNumericCodes(), gs1::countryAlpha2Codes(), gs1::currencyCodes(),
                                     gs1::packageTypeCodes()}) {
    for (const std::string& code : strings(codes)) EXPECT_TRUE(codes.contains(code)) << code;
  }
  const gs1::CodeList types = gs1::packageTypeCodes();
  for (const std::string_view absent : {std::string_view(""), std::string_view("0"), std::string_view("1"),
                                        std::string_view("BG\0", 3), std::string_view("BGF"), std::string_view("zz")}) {
    EXPECT_FALSE(types.contains(absent)) << absent;
  }
  EXPECT_TRUE(types.contains("8"));
  EXPECT_FALSE(gs1::countryAlpha2Codes().contains("A"));
}

TEST(CodeLists, CurrenciesAndPackageTypesAreGs1s) {
  EXPECT_EQ(strings(gs1::currencyCodes()), listFile("iso4217-num3.txt"));
  EXPECT_EQ(strings(gs1::packageTypeCodes()), listFile("packagetype.txt"));
}

}  // namespace
