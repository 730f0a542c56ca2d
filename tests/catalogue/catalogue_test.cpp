// The catalogue's rows and entries, and reading the "ais.txt" format from bytes.

#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/text_name.h"

using catalogue::APpId;
using catalogue::Catalogue;
using catalogue::ReadReport;
using catalogue::SkipReason;
using namespace std::string_literals;

namespace {

// Every reading must keep row k showing entry k.
void expectInvariant(const Catalogue& c) {
  // The sizes are compared first, and fatally, because the loop indexes entries() with k - 1. Row
  // 0 has no entry, hence one row more than entries. A fatal assertion returns from this helper
  // only, not from the calling test.
  ASSERT_EQ(c.rows().size(), c.entries().size() + 1);
  EXPECT_EQ(c.rows()[0], catalogue::kNotListedRow);
  for (std::size_t k = 1; k < c.rows().size(); ++k) {
    ASSERT_EQ(c.rows()[k], catalogue::catalogueRow(c.entries()[k - 1])) << "row " << k;
    // Addresses are compared, not contents: entryOfRow must point at the catalogue's own entry, so
    // two equal entries are still told apart by their rows.
    ASSERT_EQ(c.entryOfRow(static_cast<int>(k)), &c.entries()[k - 1]);
  }
}

// Reads bytes into a fresh catalogue and checks the row invariant before returning it, so a test
// that goes through here gets that check without asking.
Catalogue read(std::string_view bytes, ReadReport* report = nullptr) {
  Catalogue c;
  const ReadReport r = catalogue::readCatalogue(bytes, c);
  if (report) *report = r;
  expectInvariant(c);
  return c;
}

// Joins six fields with five TABs and adds no line end, so callers choose their own. Nothing is
// escaped: a TAB in the last argument becomes part of field 6.
std::string line(const std::string& id, const std::string& desc, const std::string& length,
                 const std::string& fixe, const std::string& check, const std::string& alnum) {
  return id + "\t" + desc + "\t" + length + "\t" + fixe + "\t" + check + "\t" + alnum;
}

TEST(NotListedRow, IsFortyLatin1Bytes) {
  // Five spaces fill the id column and the text from '<' to '>' takes 35 bytes, 40 in all. In
  // UTF-8 the two accented letters would make it 42.
  EXPECT_EQ(catalogue::kNotListedRow, "     <AI non r\xE9pertori\xE9 / AI not listed>"s);
  EXPECT_EQ(catalogue::kNotListedRow.size(), 40u);
  EXPECT_EQ(catalogue::kNotListedRow.find('<'), 5u);
}

TEST(CatalogueRow, PadsOrCutsTheIdToFiveColumns) {
  struct Case { std::string id, desc, row; };
  // Ids are padded on the right and never trimmed: " 00 " has four characters, so one space is
  // added before " Spaced ". The s suffix keeps the NUL in "a\0b" from ending the literal.
  for (const Case& c : {Case{"00", "SSCC", "00   SSCC"}, Case{"", "Empty", "     Empty"},
                        Case{"12345", "Five", "12345Five"}, Case{"1234567", "Seven", "12345Seven"},
                        Case{" 00 ", " Spaced ", " 00   Spaced "}, Case{"3103", "", "3103 "},
                        Case{"a\0b"s, "\xE9\xFF"s, "a\0b  \xE9\xFF"s}}) {
    APpId e;
    e.id = c.id;
    e.desc = c.desc;
    EXPECT_EQ(catalogue::catalogueRow(e), c.row) << c.id;
  }
}

TEST(CatalogueModel, StartsAndClearsToTheNotListedRowAlone) {
  Catalogue c;
  expectInvariant(c);
  EXPECT_TRUE(c.entries().empty());
  APpId e;
  e.id = "10";
  e.desc = "Lot";
  EXPECT_TRUE(c.append(e));
  EXPECT_TRUE(c.append(e));
  expectInvariant(c);
  EXPECT_EQ(c.rows()[2], "10   Lot");
  c.clear();
  expectInvariant(c);
  EXPECT_EQ(c.rows().size(), 1u);
}

TEST(CatalogueModel, EntryOfRowIsNullOutsideTheEntries) {
  Catalogue c;
  APpId e;
  e.id = "01";
  c.append(e);
  c.append(e);
  // With two entries the valid rows are 1 and 2, so 3 is the first past the end. Row 0 exists but
  // is the not-listed row and has no entry.
  for (int row : {INT_MIN, -32768, -1, 0, 3, 32767, INT_MAX}) EXPECT_EQ(c.entryOfRow(row), nullptr) << row;
  EXPECT_EQ(c.entryOfRow(1), &c.entries()[0]);
  EXPECT_EQ(c.entryOfRow(2), &c.entries()[1]);
}

TEST(CatalogueModel, HoldsAtMost32767Rows) {
  Catalogue c;
  // Row 0 takes one of the kMaxRows places, so 32766 entries bring the row count to 32767 and fill
  // the catalogue.
  for (std::size_t i = 0; i < catalogue::kMaxRows - 1; ++i) ASSERT_TRUE(c.append(APpId{}));
  EXPECT_TRUE(c.full());
  EXPECT_FALSE(c.append(APpId{}));
  EXPECT_EQ(c.rows().size(), 32767u);
  expectInvariant(c);
}

// ---- One data line, field by field ----

struct FlagCase {
  // A std::string, not a C string, because some cases contain a NUL: "1\0"s has two characters and
  // must not shrink to "1".
  std::string text;
  bool value;
  friend void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << " -> " << c.value;
  }
};

class FlagField : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagField, IsTrueOnlyForTheText1) {
  const FlagCase& f = GetParam();
  // The text goes into one flag field at a time while the other two hold "0", so a flag taken from
  // the wrong column shows up as a wrong value.
  const Catalogue fixe = read(line("00", "d", "5", f.text, "0", "0"));
  const Catalogue check = read(line("00", "d", "5", "0", f.text, "0"));
  const Catalogue alnum = read(line("00", "d", "5", "0", "0", f.text));
  ASSERT_EQ(fixe.entries().size(), 1u);
  ASSERT_EQ(check.entries().size(), 1u);
  ASSERT_EQ(alnum.entries().size(), 1u);
  EXPECT_EQ(fixe.entries()[0].fixe, f.value);
  EXPECT_EQ(check.entries()[0].checksum, f.value);
  EXPECT_EQ(alnum.entries()[0].alphanum, f.value);
  EXPECT_FALSE(fixe.entries()[0].checksum || fixe.entries()[0].alphanum);
}

// The field is compared as text, not read as a number: "01", "+1" and "1.0" have the value one and
// are still false.
INSTANTIATE_TEST_SUITE_P(Texts, FlagField, ::testing::Values(
    FlagCase{"1", true}, FlagCase{"0", false}, FlagCase{"", false}, FlagCase{"-1", false},
    FlagCase{"01", false}, FlagCase{"true", false}, FlagCase{"1 ", false}, FlagCase{" 1", false},
    FlagCase{"11", false}, FlagCase{"+1", false}, FlagCase{"1.0", false}, FlagCase{"\0"s, false},
    FlagCase{"1\0"s, false}, FlagCase{"2", false}, FlagCase{"10000000000", false}),
    testsupport::TextNamed());

struct LengthCase {
  std::string text;
  bool kept;
  std::int16_t value;
  friend void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << (c.kept ? " -> " + std::to_string(c.value) : " skipped");
  }
};

class LengthField : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthField, IsTheNumericValueWithin16Bits) {
  const LengthCase& l = GetParam();
  ReadReport report;
  const Catalogue c = read(line("10", "d", l.text, "0", "0", "1"), &report);
  if (l.kept) {
    ASSERT_EQ(c.entries().size(), 1u);
    EXPECT_EQ(c.entries()[0].longueur, l.value);
    EXPECT_EQ(report.skippedLines, 0);
  } else {
    EXPECT_TRUE(c.entries().empty());
    EXPECT_EQ(report.skippedLines, 1);
    EXPECT_EQ(report.firstSkippedLine, 1);
    EXPECT_EQ(report.firstSkipReason, SkipReason::LengthOutOfRange);
  }
}

// Rounding comes before the range check. "32767.5" is a tie that goes to the even 32768 and is
// skipped, while "32766.5" becomes 32766 and "-32768.5" becomes -32768, both kept. A text without
// a number, such as "abc", counts as 0 and does not cause a skip.
INSTANTIATE_TEST_SUITE_P(Texts, LengthField, ::testing::Values(
    LengthCase{"18", true, 18}, LengthCase{" 18", true, 18}, LengthCase{"18 ", true, 18},
    LengthCase{"18/abc", true, 18}, LengthCase{"abc", true, 0}, LengthCase{"", true, 0},
    LengthCase{"12.5", true, 12}, LengthCase{"13.5", true, 14}, LengthCase{"007", true, 7},
    LengthCase{"1 7", true, 17}, LengthCase{"2E1", true, 20}, LengthCase{"-5", true, -5},
    LengthCase{"32767", true, 32767}, LengthCase{"-32768", true, -32768},
    LengthCase{"32766.5", true, 32766}, LengthCase{"-32768.5", true, -32768},
    LengthCase{"32767.5", false, 0}, LengthCase{"32768", false, 0}, LengthCase{"-32769", false, 0},
    LengthCase{"1E400", false, 0}, LengthCase{"-99999", false, 0},
    LengthCase{"99999999999", false, 0}, LengthCase{"1E-400", true, 0}),
    testsupport::TextNamed());

TEST(DataLine, TakesIdAndDescVerbatimWithTheirSpaces) {
  const Catalogue c = read(line(" 00 ", "  Serial shipping container code ", "17", "1", "1", "0"));
  ASSERT_EQ(c.entries().size(), 1u);
  const APpId& e = c.entries()[0];
  EXPECT_EQ(e.id, " 00 ");
  EXPECT_EQ(e.desc, "  Serial shipping container code ");
  EXPECT_EQ(e.longueur, 17);
  EXPECT_TRUE(e.fixe);
  EXPECT_TRUE(e.checksum);
  EXPECT_FALSE(e.alphanum);
  EXPECT_EQ(c.rows()[1], " 00    Serial shipping container code ");
}

TEST(DataLine, IdsOfAnyLengthKeepTheWholeIdAndShowFiveColumns) {
  struct Case { std::string id, row; };
  for (const Case& k : {Case{"", "     Desc"}, Case{"10", "10   Desc"}, Case{"12345", "12345Desc"},
                        Case{"1234567", "12345Desc"}}) {
    const Catalogue c = read(line(k.id, "Desc", "1", "0", "0", "0"));
    ASSERT_EQ(c.entries().size(), 1u) << k.id;
    EXPECT_EQ(c.entries()[0].id, k.id);
    EXPECT_EQ(c.rows()[1], k.row);
  }
}

TEST(DataLine, SixOrMoreTabsLeaveTheRestInField6) {
  // The fifth TAB is the last separator. With "1\t" as the tail, field 6 is those two characters
  // and not "1", so alphanum is false while the five fields before it are unaffected.
  for (const std::string& tail : {"1\t"s, "1\t1"s, "\t"s, "1\t\t\t"s}) {
    const Catalogue c = read(line("21", "Serial", "20", "1", "1", tail));
    ASSERT_EQ(c.entries().size(), 1u);
    const APpId& e = c.entries()[0];
    EXPECT_EQ(e.id, "21");
    EXPECT_EQ(e.desc, "Serial");
    EXPECT_EQ(e.longueur, 20);
    EXPECT_TRUE(e.fixe);
    EXPECT_TRUE(e.checksum);
    EXPECT_FALSE(e.alphanum);
    EXPECT_EQ(c.rows()[1], "21   Serial");
  }
}

TEST(DataLine, BytesOfAnyCodePassThrough) {
  const std::string id = "\0\x01\xCF"s;
  const std::string desc = "Poids net \xB2\xB3 \xE9\0\xFF"s;
  const Catalogue c = read(line(id, desc, "6", "1", "0", "0"));
  ASSERT_EQ(c.entries().size(), 1u);
  EXPECT_EQ(c.entries()[0].id, id);
  EXPECT_EQ(c.entries()[0].desc, desc);
  EXPECT_EQ(c.rows()[1], id + "  " + desc);
}

TEST(DataLine, FewerThanFiveTabsIsSkipped) {
  for (const std::string& bad : {""s, "00"s, "00\tSSCC\t17\t1\t1"s, "\t\t\t\t"s, " "s}) {
    ReadReport report;
    const Catalogue c = read(bad, &report);
    if (bad.empty()) {  // the empty file: no line at all
      EXPECT_EQ(report.skippedLines, 0);
      continue;
    }
    EXPECT_TRUE(c.entries().empty()) << bad;
    EXPECT_EQ(report.skippedLines, 1) << bad;
    EXPECT_EQ(report.firstSkipReason, SkipReason::TooFewTabs);
  }
  // Exactly five TABs, all fields empty, is a well-formed line.
  const Catalogue c = read("\t\t\t\t\t");
  ASSERT_EQ(c.entries().size(), 1u);
  EXPECT_EQ(c.rows()[1], "     ");
}

TEST(DataLine, FieldsOneToFiveHoldAtMost32765Characters) {
  const std::string longest(catalogue::kMaxFieldLength, 'x');
  const std::string tooLong(catalogue::kMaxFieldLength + 1, 'x');
  // 32764 zeros and a 7 make a length field of exactly 32765 characters whose value is 7, so the
  // size limit is tested without leaving the 16-bit range.
  const std::string digits = std::string(catalogue::kMaxFieldLength - 1, '0') + "7";
  for (int field = 0; field < 5; ++field) {
    std::string fields[6] = {"01", "GTIN", "13", "1", "1", "0"};
    fields[field] = longest;
    if (field == 2) fields[field] = digits;
    ReadReport report;
    const Catalogue ok = read(line(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]), &report);
    ASSERT_EQ(ok.entries().size(), 1u) << field;
    // One field now exceeds the limit by one character. For field 3 this shows that the size is
    // judged by itself: a text of x characters would otherwise read as 0 and be kept.
    fields[field] = tooLong;
    const Catalogue skipped = read(line(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]), &report);
    EXPECT_TRUE(skipped.entries().empty()) << field;
    EXPECT_EQ(report.firstSkipReason, SkipReason::FieldTooLong);
  }
  EXPECT_EQ(read(line("00", "d", digits, "0", "0", "0")).entries()[0].longueur, 7);
  // Field 6 has no limit.
  const Catalogue big = read(line("10", "Lot", "20", "0", "0", std::string(1 << 20, '1')));
  ASSERT_EQ(big.entries().size(), 1u);
  EXPECT_FALSE(big.entries()[0].alphanum);
}

// ---- Whole files ----

TEST(File, CommentsAreSkippedWhereverTheyStand) {
  // The third comment holds five TABs and would be a well-formed data line without its leading
  // semicolon. Comments give no entry and are not counted as skipped.
  const std::string bytes = ";head\r\n" + line("00", "A", "17", "1", "1", "0") + "\r\n;\r\n;\t\t\t\t\t\r\n" +
                            line("01", "B", "13", "1", "1", "0") + "\r\n; tail";
  ReadReport report;
  const Catalogue c = read(bytes, &report);
  ASSERT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(c.entries()[0].id, "00");
  EXPECT_EQ(c.entries()[1].id, "01");
  EXPECT_EQ(report.skippedLines, 0);
}

TEST(File, SpaceThenSemicolonIsData) {
  const Catalogue c = read(" ;\tNot a comment\t5\t0\t0\t1\r\n");
  ASSERT_EQ(c.entries().size(), 1u);
  // A semicolon makes a comment only as the first character of the line; here a space comes first,
  // so it belongs to the id.
  EXPECT_EQ(c.entries()[0].id, " ;");
  EXPECT_EQ(c.rows()[1], " ;   Not a comment");
}

TEST(File, WithoutDataLinesHoldsTheNotListedRowAlone) {
  // In the last case the first line end is a CR, so the LF between the two later semicolons is
  // part of a comment.
  for (const std::string& bytes : {""s, ";only\r\n"s, ";a\r\n;b"s, ";"s, ";\r;\n;\r\n"s}) {
    ReadReport report;
    const Catalogue c = read(bytes, &report);
    EXPECT_TRUE(c.entries().empty());
    EXPECT_EQ(c.rows().size(), 1u);
    EXPECT_EQ(report.skippedLines, 0);
  }
}

// The first line end decides: CR LF or CR, and a LF alone is a character of
// the line; a LF alone, and CR LF, CR and LF all end lines.
TEST(File, LineEnds) {
  const std::string a = line("00", "A", "17", "1", "1", "0");
  const std::string b = line("01", "B", "13", "1", "1", "1");
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t entries;
    int skipped;
    int firstSkipped;
  };
  for (const Case& k : {
           Case{"CrLfAndAFinalOneAddsNoLine", a + "\r\n" + b + "\r\n", 2, 0, 0},
           Case{"NoLineEndAtTheEnd", a + "\r\n" + b, 2, 0, 0},
           Case{"CrAlone", a + "\r" + b + "\r", 2, 0, 0},
           Case{"CrFileWithCrLfLater", a + "\r" + b + "\r\n", 2, 0, 0},
           Case{"LfAlone", a + "\n" + b + "\n", 2, 0, 0},
           Case{"LfFileWithCrLater", a + "\n" + b + "\r", 2, 0, 0},
           Case{"LfFileWithCrLfLater", a + "\n" + b + "\r\n", 2, 0, 0},
           Case{"LfFileLfThenCrAreTwoLineEnds", a + "\n\r" + b, 2, 1, 2},
           Case{"AnEmptyLineBetween", a + "\r\n\r\n" + b, 2, 1, 2},
           Case{"CrThenCrLf", a + "\r\r\n" + b, 2, 1, 2},
           Case{"AnEmptyLastLine", a + "\r\n\r\n", 1, 1, 2},
           Case{"AnEmptyFirstLine", "\r\n" + a, 1, 1, 1},
       }) {
    SCOPED_TRACE(k.name);
    ReadReport report;
    const Catalogue c = read(k.bytes, &report);
    EXPECT_EQ(c.entries().size(), k.entries);
    EXPECT_EQ(report.skippedLines, k.skipped);
    EXPECT_EQ(report.firstSkippedLine, k.firstSkipped);
    if (k.entries == 2) {
      EXPECT_TRUE(c.entries()[1].alphanum) << "a line end left in field 6";
      EXPECT_EQ(c.rows()[2], "01   B");
    }
  }
}

// A LF inside a line of a CR LF file, as a description may hold one, keeps
// the line and its entry whole.
TEST(File, LoneLfInACrLfFileIsPartOfItsField) {
  const Catalogue c = read(line("00", "SSCC", "17", "1", "1", "0") + "\r\n" +
                           line("10", "Batch\nor lot", "20", "0", "0", "1") + "\r\n" +
                           line("01", "GTIN", "13", "1", "1", "0") + "\n\r\n");
  ASSERT_EQ(c.entries().size(), 3u);
  EXPECT_EQ(c.entries()[1].desc, "Batch\nor lot");
  EXPECT_TRUE(c.entries()[1].alphanum);
  EXPECT_EQ(c.rows()[2], "10   Batch\nor lot");
  // The LF before the last CR LF is field 6's, which is then not "1".
  EXPECT_EQ(c.entries()[2].id, "01");
  EXPECT_FALSE(c.entries()[2].alphanum);
}

// The same lines with LF ends give the same entries.
TEST(File, LfFileReadsAsItsCrLfTwin) {
  const std::string lines[] = {";comment", line("00", "SSCC", "17", "1", "1", "0"),
                               line("10", "Batch", "20", "0", "0", "1"), line("01", "GTIN", "13", "1", "1", "0")};
  std::string crlf, lf;
  for (const std::string& l : lines) {
    crlf += l + "\r\n";
    lf += l + "\n";
  }
  EXPECT_EQ(read(lf).rows(), read(crlf).rows());
  EXPECT_EQ(read(lf).entries().size(), 3u);
}

TEST(File, DuplicateAisGiveTwoEntriesInFileOrder) {
  const Catalogue c = read(line("10", "First", "20", "0", "0", "1") + "\r\n" +
                           line("10", "Second", "10", "1", "0", "0") + "\r\n");
  ASSERT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(c.entries()[0].desc, "First");
  EXPECT_EQ(c.entries()[1].desc, "Second");
  EXPECT_EQ(c.rows()[2], "10   Second");
}

TEST(File, AMalformedLineAmongGoodOnesIsSkippedAndCounted) {
  const std::string bytes = ";c\r\n" + line("00", "A", "17", "1", "1", "0") + "\r\nbroken\tline\r\n" +
                            line("01", "B", "99999", "1", "1", "0") + "\r\n" +
                            line("10", "C", "20", "0", "0", "1") + "\r\n\r\n";
  ReadReport report;
  const Catalogue c = read(bytes, &report);
  ASSERT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(c.rows()[1], "00   A");
  EXPECT_EQ(c.rows()[2], "10   C");  // row 2 shows entry 2: nothing shifted
  EXPECT_EQ(report.skippedLines, 3);
  EXPECT_EQ(report.firstSkippedLine, 3);
  EXPECT_EQ(report.firstSkipReason, SkipReason::TooFewTabs);
}

TEST(File, ReadingEmptiesTheCatalogueFirst) {
  // readCatalogue is called directly because the read helper starts from a new catalogue and could
  // not show leftovers. Without the clearing, the second reading would end with three entries
  // instead of two.
  Catalogue c;
  catalogue::readCatalogue(line("00", "A", "17", "1", "1", "0"), c);
  catalogue::readCatalogue(line("01", "B", "13", "1", "1", "0") + "\n" + line("02", "C", "13", "1", "1", "0"), c);
  expectInvariant(c);
  ASSERT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(c.entries()[0].id, "01");
  catalogue::readCatalogue("", c);
  EXPECT_EQ(c.rows().size(), 1u);
}

TEST(File, GarbageBytesKeepTheInvariant) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 4096, '\0');
    for (char& b : bytes) {
      // Plenty of TABs, line ends and NULs among the noise.
      const unsigned pick = random() % 16;
      b = pick == 0 ? '\t' : pick == 1 ? '\r' : pick == 2 ? '\n' : pick == 3 ? '\0' : static_cast<char>(random());
    }
    ReadReport report;
    // The main check is expectInvariant inside read. Sizes range from 0 to 4095, so an empty input
    // is possible too.
    const Catalogue c = read(bytes, &report);
    ASSERT_GE(report.skippedLines, 0);
  }
  // A NUL is an ordinary character in the id, while in field 3 it is a text without digits, which
  // reads as 0.
  const Catalogue nul = read("\0\t\0\t\0\t\0\t\0\t\0"s);
  ASSERT_EQ(nul.entries().size(), 1u);
  EXPECT_EQ(nul.entries()[0].id, "\0"s);
  EXPECT_EQ(nul.entries()[0].longueur, 0);
}

TEST(File, PastTheRowLimitDataLinesAreSkipped) {
  std::string bytes = ";header\r\n";
  for (int i = 0; i < 40000; ++i) bytes += line(std::to_string(i), "d", "1", "0", "0", "0") + "\r\n;c\r\n";
  ReadReport report;
  const Catalogue c = read(bytes, &report);
  EXPECT_EQ(c.rows().size(), catalogue::kMaxRows);
  EXPECT_EQ(c.entries().back().id, "32765");
  EXPECT_EQ(report.skippedLines, 40000 - 32766);
  EXPECT_EQ(report.firstSkippedLine, 2 + 2 * 32766);
  EXPECT_EQ(report.firstSkipReason, SkipReason::CatalogueFull);
}

// ---- From a stream ----

TEST(Stream, GivesWhatTheBytesGiveAcrossChunkBoundaries) {
  // Move the line ends over the reader's 64 KiB chunk edge.
  const std::string data = line("00", "A", "17", "1", "1", "0") + "\r\n" + line("01", "B", "13", "1", "1", "1");
  // The semicolon and the padding put the first line end at offset pad + 1. With pad 65534 and CR
  // LF, the CR is byte 65535 and the LF byte 65536, on opposite sides of the edge. With pad 65520
  // and a one-byte end, the same happens to the CR LF inside the first data.
  for (std::size_t pad = 65520; pad < 65545; ++pad) {
    for (const std::string& end : {"\r\n"s, "\r"s, "\n"s, "\n\r"s}) {
      const std::string bytes = ";" + std::string(pad, 'x') + end + data + end + data;
      Catalogue fromBytes, fromStream;
      const ReadReport a = catalogue::readCatalogue(bytes, fromBytes);
      std::istringstream in(bytes);
      const ReadReport b = catalogue::readCatalogue(in, fromStream);
      ASSERT_EQ(fromStream.rows(), fromBytes.rows()) << pad;
      ASSERT_EQ(fromStream.entries().size(), 4u);
      // The last line has no line end and a field 6 of "1", so a stray or lost byte at the end of
      // the stream would turn the flag false.
      ASSERT_TRUE(fromStream.entries()[3].alphanum) << pad;
      EXPECT_EQ(a.skippedLines, b.skippedLines);
      EXPECT_EQ(a.firstSkippedLine, b.firstSkippedLine);
      EXPECT_FALSE(b.readError);
    }
  }
}

// Reads the same bytes from memory and from a stream and requires equal results. Entries are
// compared field by field because rows show at most five characters of the id and nothing of the
// length or flags.
void expectSameFromStream(const std::string& bytes) {
  Catalogue fromBytes, fromStream;
  const ReadReport a = catalogue::readCatalogue(bytes, fromBytes);
  std::istringstream in(bytes);
  const ReadReport b = catalogue::readCatalogue(in, fromStream);
  expectInvariant(fromStream);
  ASSERT_EQ(fromStream.entries().size(), fromBytes.entries().size());
  for (std::size_t i = 0; i < fromBytes.entries().size(); ++i) {
    const APpId& x = fromBytes.entries()[i];
    const APpId& y = fromStream.entries()[i];
    ASSERT_EQ(y.id, x.id) << i;
    ASSERT_EQ(y.desc, x.desc) << i;
    ASSERT_EQ(y.longueur, x.longueur) << i;
    ASSERT_EQ(y.fixe, x.fixe) << i;
    ASSERT_EQ(y.checksum, x.checksum) << i;
    ASSERT_EQ(y.alphanum, x.alphanum) << i;
  }
  EXPECT_EQ(a.skippedLines, b.skippedLines);
  EXPECT_EQ(a.firstSkippedLine, b.firstSkippedLine);
  EXPECT_EQ(a.firstSkipReason, b.firstSkipReason);
}

TEST(Stream, LongLinesAcrossChunksReadAsFromBytes) {
  const std::string big(catalogue::kMaxFieldLength, 'x');
  const std::string good = line("01", "GTIN", "13", "1", "1", "0") + "\r\n";
  // 32763 spaces and "42" make a length field of exactly 32765 characters; spaces do not count in
  // a number, so it reads as 42. The three widest fields together exceed 65536 characters, so the
  // line cannot fit in one chunk.
  const std::string widest = line(big, big, std::string(catalogue::kMaxFieldLength - 2, ' ') + "42", "1", "1", "1");
  for (const std::string& bytes : {
           good + widest + "\r\n" + good,                                        // 164 KB, kept
           good + line(big + "x", "d", "1", "0", "0", "0") + "\r\n" + good,        // field 1 too long
           good + line("10", "d", "1", "0", "0", "1" + std::string(200000, '\t')) + "\n" + good,
           good + line("10", "d", "1", std::string(100000, '1'), "0", "0") + "\r" + good,
           good + std::string(300000, 'z') + "\r\n" + good,                       // no TAB at all
           good + ";" + std::string(300000, '\t') + "\r\n" + good,               // a long comment
       }) {
    SCOPED_TRACE(bytes.size());
    expectSameFromStream(bytes);
    // The cuts end the stream one byte before, at and after the first chunk edge, and just before
    // and at the second. substr clamps, so a shorter text is compared whole.
    for (std::size_t cut : {65535u, 65536u, 65537u, 131071u, 131072u}) expectSameFromStream(bytes.substr(0, cut));
  }
  // Agreement between the two readings would also hold if both were wrong, so here the values
  // themselves are checked.
  Catalogue c;
  catalogue::readCatalogue(good + widest + "\r\n" + good, c);
  ASSERT_EQ(c.entries().size(), 3u);
  EXPECT_EQ(c.entries()[1].longueur, 42);
  EXPECT_TRUE(c.entries()[1].alphanum);
}

TEST(Stream, GarbageReadsAsFromBytes) {
  std::mt19937 random(7);
  for (int round = 0; round < 10; ++round) {
    std::string bytes(200000 + random() % 1000, '\0');
    for (char& b : bytes) {
      const unsigned pick = random() % 12;
      // A data line needs five TABs before its line end, so at least a quarter of the picks give a
      // TAB. The forced '1' bytes give flags and lengths a chance to be non-zero.
      b = pick < 3 ? '\t' : pick == 3 ? '\r' : pick == 4 ? '\n' : pick == 5 ? '1' : static_cast<char>(random());
    }
    expectSameFromStream(bytes);
  }
}

// A stream that fails after some bytes, as a disk error would.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string head) : head_(std::move(head)) {
    // The get area points into head_, so it is set after the move into the member, and head_ must
    // not change afterwards.
    setg(head_.data(), head_.data(), head_.data() + head_.size());
  }

 protected:
  // Called once the bytes of head_ are used up. std::istream catches what its buffer throws and
  // sets badbit, so by default the reader meets a failed stream and not an exception.
  int_type underflow() override { throw std::runtime_error("I/O error"); }

 private:
  std::string head_;
};

TEST(Stream, AReadErrorIsReported) {
  FailingBuffer buffer(line("00", "A", "17", "1", "1", "0") + "\r\n");
  std::istream in(&buffer);
  Catalogue c;
  const ReadReport report = catalogue::readCatalogue(in, c);
  EXPECT_TRUE(report.readError);
  expectInvariant(c);
}

// The line on standard error names the cause of the first skipped line.
TEST(SkipReasons, EachLineOutOfTheFormatNamesItsOwnCause) {
  std::string full;
  // kMaxRows lines are one more than the 32766 entries that fit, so exactly one is skipped and the
  // count of 1 below holds for this case as well.
  for (std::size_t k = 0; k < catalogue::kMaxRows; ++k) full += line("10", "d", "5", "0", "0", "1") + "\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    SkipReason reason;
    std::string text;
  };
  const Case cases[] = {
      {"TooFewTabs", "00\tA\t17\r\n", SkipReason::TooFewTabs, "fewer than five TABs"},
      {"FieldTooLong", line(std::string(catalogue::kMaxFieldLength + 1, 'x'), "d", "5", "0", "0", "1"),
       SkipReason::FieldTooLong, "a field longer than 32765 characters"},
      {"LengthOutOfRange", line("10", "d", "99999", "0", "0", "1"), SkipReason::LengthOutOfRange,
       "a length outside -32768..32767"},
      {"CatalogueFull", full, SkipReason::CatalogueFull, "more than 32766 entries"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ReadReport report;
    read(k.bytes, &report);
    EXPECT_EQ(report.skippedLines, 1);
    EXPECT_EQ(report.firstSkipReason, k.reason);
    EXPECT_EQ(catalogue::skipReasonText(report.firstSkipReason), k.text);
  }
}

}  // namespace
