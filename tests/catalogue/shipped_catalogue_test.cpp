// The "ais.txt" shipped with the program, against GS1's dictionary it comes from.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "catalogue/catalogue_file.h"

namespace {

// Compares the shipped catalogue with the dictionary, with its own raw bytes and with a table of
// chosen entries. The fixture loads the catalogue once and keeps it and the load result in static
// members, which the tests read without changing, so their order does not matter. dictionaryAis
// parses the dictionary by itself, so the expected AIs do not pass through the catalogue's loader.
// Both files are found through EAN128_DATA_DIR, which the build must define.
const std::filesystem::path kData = EAN128_DATA_DIR;

// Every AI of the dictionary, ranges such as 3100-3105 expanded.
std::set<std::string> dictionaryAis() {
  std::ifstream in(kData / "gs1-syntax-dictionary.txt");
  std::set<std::string> ais;
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    const std::string token = text.substr(0, text.find_first_of(" \t"));
    const auto dash = token.find('-');
    const std::string first = token.substr(0, dash);
    // A token without a dash becomes a range of one, so the loop below serves both forms.
    const std::string last = dash == std::string::npos ? first : token.substr(dash + 1);
    for (int n = std::stoi(first); n <= std::stoi(last); ++n) {
      std::string ai = std::to_string(n);
      // to_string drops leading zeros, so they are put back up to the width of the range's first
      // AI: "00" becomes 0, then "0", then "00" again.
      ai.insert(0, first.size() - ai.size(), '0');
      ais.insert(ai);
    }
  }
  return ais;
}

class ShippedCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The result is stored, not asserted, so that LoadsWithoutASkippedLine can report on it.
    result_ = catalogue::loadCatalogueFile(kData / "ais.txt", catalogue_);
  }
  static const catalogue::APpId& entry(const std::string& id) {
    for (const auto& e : catalogue_.entries()) {
      if (e.id == id) return e;
    }
    // gtest reports the exception as a failure of the running test, so callers need no check for a
    // missing entry.
    throw std::runtime_error("no entry " + id);
  }
  static inline catalogue::Catalogue catalogue_;
  static inline catalogue::LoadResult result_;
};

TEST_F(ShippedCatalogue, LoadsWithoutASkippedLine) {
  EXPECT_TRUE(result_.opened);
  EXPECT_EQ(result_.message, "");
  EXPECT_EQ(result_.report.skippedLines, 0);
}

TEST_F(ShippedCatalogue, HoldsEveryAiOfTheDictionaryOnce) {
  const std::set<std::string> expected = dictionaryAis();
  std::set<std::string> ids;
  for (const auto& e : catalogue_.entries()) {
    // The set comparison below cannot see a duplicate; the failed insert does.
    EXPECT_TRUE(ids.insert(e.id).second) << "twice: " << e.id;
    EXPECT_FALSE(e.desc.empty()) << e.id;
  }
  EXPECT_EQ(ids, expected);
  // Keeps an unreadable dictionary from passing as an empty set that equals an empty catalogue.
  EXPECT_GT(expected.size(), 500u);
}

TEST_F(ShippedCatalogue, IsLatin1WithCrLfLineEnds) {
  // Binary mode, or some platforms would turn CR LF into LF before the check.
  std::ifstream in(kData / "ais.txt", std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string bytes = all.str();
  // Must stop the test here: size() - 2 would wrap on a shorter file.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r') << "LF alone at " << i;
    } else if (bytes[i] == '\r') {
      // After the last byte std::string yields a NUL, so a CR at the very end fails without
      // reading outside.
      ASSERT_EQ(bytes[i + 1], '\n') << "CR alone at " << i;
    }
  }
  EXPECT_EQ(bytes.substr(0, 1), ";");
  EXPECT_NE(bytes.find("GS1 AISBL"), std::string::npos);
  EXPECT_NE(bytes.find("Apache License"), std::string::npos);
  // Superscripts as single Latin-1 bytes, not UTF-8 pairs.
  EXPECT_EQ(entry("3140").desc, "AREA (m\xB2) (0 dec.)");
  EXPECT_EQ(entry("3165").desc, "NET VOLUME (m\xB3) (5 dec.)");
  // UTF-8 writes U+0080 to U+00BF as C2 and a second byte, so a file saved again as UTF-8 would
  // hold C2 B2 for the superscript two.
  EXPECT_EQ(bytes.find("\xC2"), std::string::npos);
}

struct Expected {
  const char* id;
  const char* desc;
  // Leaves out the check digit where checksum is set: an SSCC has 18 digits and stands here as 17.
  int longueur;
  bool fixe, checksum, alphanum;
};

TEST_F(ShippedCatalogue, EntriesFollowTheMappingRules) {
  for (const Expected& x : {
           Expected{"00", "SSCC", 17, true, true, false},
           Expected{"01", "GTIN", 13, true, true, false},
           Expected{"10", "BATCH/LOT", 20, false, false, true},
           Expected{"11", "PROD DATE", 6, true, false, false},
           Expected{"17", "USE BY or EXPIRY", 6, true, false, false},
           Expected{"21", "SERIAL", 20, false, false, true},
           Expected{"3103", "NET WEIGHT (kg) (3 dec.)", 6, true, false, false},
           Expected{"3100", "NET WEIGHT (kg) (0 dec.)", 6, true, false, false},
           Expected{"3929", "PRICE (9 dec.)", 15, false, false, false},
           Expected{"422", "ORIGIN", 3, true, false, false},
           Expected{"8200", "PRODUCT URL", 70, false, false, true},
           // A check digit inside the value is the user's to type.
           Expected{"253", "GDTI", 30, false, false, true},
           Expected{"255", "GCN", 25, false, false, false},
           Expected{"8003", "GRAI", 30, false, false, true},
           Expected{"8006", "ITIP", 18, true, false, false},
           Expected{"8026", "ITIP CONTENT", 18, true, false, false},
           Expected{"402", "GSIN", 16, true, true, false},
           Expected{"8018", "GSRN - RECIPIENT", 17, true, true, false},
           Expected{"8013", "GMN", 25, false, false, true},
           Expected{"7040", "UIC+EXT", 4, true, false, true},
           Expected{"4330", "MAX TEMP F.", 7, false, false, true},
           Expected{"423", "COUNTRY - INITIAL PROCESS", 15, false, false, false},
           Expected{"8030", "DIGSIG", 90, false, false, true},
           Expected{"99", "INTERNAL", 90, false, false, true},
       }) {
    // An id that is not found throws, which ends the test before the remaining rows.
    const catalogue::APpId& e = entry(x.id);
    EXPECT_EQ(e.desc, x.desc) << x.id;
    EXPECT_EQ(e.longueur, x.longueur) << x.id;
    EXPECT_EQ(e.fixe, x.fixe) << x.id;
    EXPECT_EQ(e.checksum, x.checksum) << x.id;
    EXPECT_EQ(e.alphanum, x.alphanum) << x.id;
  }
  EXPECT_EQ(catalogue_.rows()[1], "00   SSCC");
}

}  // namespace
