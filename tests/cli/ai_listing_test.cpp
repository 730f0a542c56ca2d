// --list-ais: the file read, then one aligned line per AI.

#include "cli/ai_listing.h"

#include <gtest/gtest.h>

#include "fixture_catalogue.h"

namespace {

// Compares the whole text of cli::aiListing, so a change of spacing or order fails too. The
// fixture's listing has 98 before 91 and shows AI 10 twice: entries are neither sorted nor merged.
TEST(AiListing, PathThenOneLinePerAi) {
  EXPECT_EQ(cli::aiListing("/data/ais.txt", clitest::fixtureCatalogue()),
            "/data/ais.txt\n"
            "00   SSCC                      18  fixed     check digit\n"
            "01   GTIN                      14  fixed     check digit\n"
            "10   BATCH/LOT                 20  variable\n"
            "17   USE BY                     6  fixed\n"
            "21   SERIAL                    20  variable\n"
            "30   VAR. COUNT                 8  variable\n"
            "422  ORIGIN                     3  fixed\n"
            "98   variable, check digit     11  variable  check digit\n"
            "91   no maximum                 0  variable\n"
            "10   second 10: never used      2  fixed\n");
}

TEST(AiListing, TitlesBecomeUtf8AndKeepTheirColumns) {
  catalogue::Catalogue c;
  // C9 is a capital E with acute in Latin-1 and takes two bytes in UTF-8. The padding must count
  // characters: 9 for the title, 5 spaces and "30" make 16 columns, as do "AB", 13 spaces and "5".
  c.append({"90", "INTERNE \xC9", 30, false, false, true});
  c.append({"91", "AB", 5, true, false, false});
  EXPECT_EQ(cli::aiListing("x", c),
            "x\n"
            "90  INTERNE \xC3\x89     30  variable\n"
            "91  AB             5  fixed\n");
}

TEST(AiListing, AnEmptyCatalogueIsItsPathAlone) {
  EXPECT_EQ(cli::aiListing("ais.txt", catalogue::Catalogue()), "ais.txt\n");
}

}  // namespace
