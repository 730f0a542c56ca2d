// The word-processor readers on small hand-written documents: where the
// font of a run comes from in each format's style chain, what its layout
// says, and what the judge makes of the joined runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_check/paragraph_symbols.h"
#include "document_check/unicode_text.h"
#include "document_check/word_documents.h"
#include "tests/document_check/zip_writer.h"

namespace {

using document_check::DocumentText;

// The program's own symbol string for (01)09501101530003(10)ABC123.
const std::string kGood = "ÒÏ!)R+!U #*ÍABC123bÓ";
// What kGood reads as. The expected lines below contain it where the judge found no problem.
const std::string kGoodHri = "(01)09501101530003(10)ABC123";
// In the form judged() gives a single warning, to be appended to an expected line. A warning
// stands beside the reading or the problems and does not replace them.
const std::string kKerningWarning =
    " (warning: pair kerning is on, which moves the bars of a \"Code 128\" font with kerning pairs)";

// Runs the judge over the text and turns each check into one line, so that a case can state its
// result as plain strings. A symbol without problems gives its reading, as in "paragraph 2 after
// "Lot 7": (01)...", otherwise its problems joined by "; ". Warnings follow in brackets in both
// cases. A document in which no symbol is found gives no lines.
std::vector<std::string> judged(const DocumentText& text) {
  document_check::SymbolJudge judge(document_check::SymbolJudge::Gs1Findings::Errors);
  std::vector<document_check::SymbolCheck> checks;
  document_check::checkParagraphs(text, judge, checks);
  std::vector<std::string> lines;
  for (const auto& c : checks) {
    std::string line = c.place + (c.before.empty() ? "" : " after \"" + c.before + "\"") + ": ";
    if (c.problems.empty()) line += c.hri;
    for (std::size_t k = 0; k < c.problems.size(); ++k) line += (k ? "; " : "") + c.problems[k];
    for (std::size_t k = 0; k < c.warnings.size(); ++k) line += (k ? "; " : " (warning: ") + c.warnings[k];
    if (!c.warnings.empty()) line += ")";
    lines.push_back(line);
  }
  return lines;
}

// Wraps styles, automatic styles and body into a single flat XML document, the unpacked form of an
// OpenDocument text. The prefixes are the usual ones, but they are bound to one-letter names, so
// these cases also need a reader that does not insist on the standard's namespace names. The
// declared font "Bars" carries its family in quotes, as the format allows; the messages expected
// below show the name without them.
std::string odfDocument(const std::string& styles, const std::string& automatic, const std::string& body) {
  return R"(<office:document xmlns:office="o" xmlns:style="s" xmlns:text="t" xmlns:fo="f" xmlns:svg="v">)"
         R"(<office:font-face-decls><style:font-face style:name="Bars" svg:font-family="&apos;Code 128&apos;"/>)"
         R"(</office:font-face-decls><office:styles>)" +
         styles + "</office:styles><office:automatic-styles>" + automatic +
         "</office:automatic-styles><office:body><office:text>" + body +
         "</office:text></office:body></office:document>";
}

// Makes the bar-code font the default by way of the font declaration, so a paragraph without a
// style is already a symbol.
const std::string kBarsDefault =
    R"(<style:default-style style:family="paragraph"><style:text-properties style:font-name="Bars"/></style:default-style>)";
// Names another family directly, with no declaration. A symbol found in such a document must have
// got its font from a style further down the chain.
const std::string kSerifDefault =
    R"(<style:default-style style:family="paragraph"><style:text-properties fo:font-family="Serif"/></style:default-style>)";

// One case for either reader: the document is flat XML for the OpenDocument test and the bytes of
// an archive for the Word test. Empty lines mean that no symbol may be reported.
struct Row {
  const char* what;
  std::string document;
  std::vector<std::string> lines;
};

TEST(OdfReader, FindsTheFontThroughTheStyleChain) {
  // The symbol is cut at its space, which belongs to neither half, because the cases write it as a
  // text:s element. Searching by byte is right here: in UTF-8 a space is never part of a longer
  // character.
  const std::string gs = kGood.substr(0, kGood.find(' '));
  const std::string rest = kGood.substr(kGood.find(' ') + 1);
  // Positions count characters from 1, not bytes. The first half has 8, so the space is 9 and "#*"
  // are 10 and 11. In the white space case the two leading spaces collapse to nothing and
  // text:c="2" gives 9 and 10, so "#" is 11, the tab 12, "*" 13 and the line break 14. In the loop
  // case no style names a font, so the search has to end and the paragraph is no symbol.
  const Row rows[] = {
      {"the default style's font", odfDocument(kBarsDefault, "", "<text:p>" + kGood + "</text:p>"),
       {"paragraph 1: " + kGoodHri}},
      {"an automatic style's named parent",
       odfDocument(kSerifDefault + R"(<style:style style:name="Sym" style:family="paragraph"><style:text-properties style:font-name="Bars"/></style:style>)",
                   R"(<style:style style:name="P1" style:family="paragraph" style:parent-style-name="Sym"/>)",
                   "<text:p>Lot 7</text:p><text:p text:style-name=\"P1\">" + gs + "<text:s/>" + rest + "</text:p>"),
       {"paragraph 2 after \"Lot 7\": " + kGoodHri}},
      {"a span in another font inside the run",
       odfDocument(kBarsDefault + R"(<style:style style:name="Sans" style:family="text"><style:text-properties fo:font-family="Sans"/></style:style>)",
                   "", "<text:p>" + gs + "<text:s/><text:span text:style-name=\"Sans\">#*</text:span>ÍABC123bÓ</text:p>"),
       {"paragraph 1: characters 10 to 11 (\"#*\") are set in \"Sans\", not \"Code 128\""}},
      {"a nested span keeps the outer span's font",
       odfDocument(kSerifDefault + R"(<style:style style:name="B" style:family="text"><style:text-properties style:font-name="Bars"/></style:style><style:style style:name="I" style:family="text"/>)",
                   "", "<text:p>Lot: <text:span text:style-name=\"B\">" + gs + "<text:span text:style-name=\"I\"><text:s/>" + rest + "</text:span></text:span></text:p>"),
       {"paragraph 1 after \"Lot:\": " + kGoodHri}},
      {"spaces, a tab and a line break",
       odfDocument(kBarsDefault, "", "<text:p>  " + gs + "<text:s text:c=\"2\"/>#<text:tab/>*<text:line-break/>Ó</text:p>"),
       {"paragraph 1: character 12 is U+0009 (tab), which is no symbol character; "
        "character 14 is U+000A (line break), which is no symbol character"}},
      {"justified, spaced and kerned through the parents",
       odfDocument(kBarsDefault + R"(<style:style style:name="J" style:family="paragraph"><style:paragraph-properties fo:text-align="justify"/><style:text-properties fo:letter-spacing="0.02in" style:letter-kerning="true"/></style:style>)",
                   R"(<style:style style:name="P1" style:family="paragraph" style:parent-style-name="J"/>)",
                   "<text:p text:style-name=\"P1\">" + gs + "<text:s/>" + rest + "</text:p>"),
       {"paragraph 1: the paragraph is justified, which stretches its spaces; letter spacing 0.02in moves the bars "
        "apart" + kKerningWarning}},
      {"kerning alone leaves the symbol clean",
       odfDocument(kBarsDefault + R"(<style:style style:name="K" style:family="paragraph"><style:text-properties style:letter-kerning="true"/></style:style>)",
                   "", "<text:p text:style-name=\"K\">" + kGood + "</text:p>"),
       {"paragraph 1: " + kGoodHri + kKerningWarning}},
      {"parents in a loop end",
       odfDocument(R"(<style:style style:name="A" style:family="paragraph" style:parent-style-name="B"/><style:style style:name="B" style:family="paragraph" style:parent-style-name="A"/>)",
                   "", "<text:p text:style-name=\"A\">" + kGood + "</text:p>"),
       {}},
      {"a curly quote and a no-break space",
       odfDocument(kBarsDefault, "", "<text:p>ÒÏ!)R+!U\u00a0#*\u201dzÓ</text:p>"),
       {"paragraph 1: character 9 is U+00A0 (no-break space), which is no symbol character; probably a space; "
        "character 12 is U+201D (right double quotation mark \u201d), which is no symbol character; probably "
        "'\"'; with them restored the symbol reads (01)09501101530003(10)02"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Fresh for each row, so nothing read from one document can reach the next.
    DocumentText text;
    std::string error;
    // Fatal, as the text of a failed read is not worth judging; the reader's own reason is
    // printed.
    ASSERT_TRUE(document_check::readOdfText(row.document, text, error)) << error;
    EXPECT_EQ(judged(text), row.lines);
  }
}

TEST(OdfReader, ReadsThePackedDocumentWithItsStylesFile) {
  // The automatic style P1 has no font of its own, and its parent Sym is not in this part. The
  // reader has to join the styles of both parts before it can follow the chain.
  const std::string content =
      R"(<office:document-content xmlns:office="o" xmlns:style="s" xmlns:text="t"><office:automatic-styles>)"
      R"(<style:style style:name="P1" style:family="paragraph" style:parent-style-name="Sym"/></office:automatic-styles>)"
      "<office:body><office:text><text:p text:style-name=\"P1\">" +
      kGood + "</text:p></office:text></office:body></office:document-content>";
  // Holds the named style and the font declaration it refers to. The family is written "Code128"
  // here, without the space, and must count as the bar-code font too.
  const std::string styles =
      R"(<office:document-styles xmlns:office="o" xmlns:style="s" xmlns:svg="v"><office:font-face-decls>)"
      R"(<style:font-face style:name="B" svg:font-family="Code128"/></office:font-face-decls><office:styles>)"
      R"(<style:style style:name="Sym" style:family="paragraph"><style:text-properties style:font-name="B"/>)"
      "</style:style></office:styles></office:document-styles>";
  DocumentText text;
  std::string error;
  ASSERT_TRUE(document_check::readOdfText(
      test_support::zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content},
                           {"styles.xml", styles}}),
      text, error))
      << error;
  // The same line as for the flat form: packing must not change what is read.
  EXPECT_EQ(judged(text), std::vector<std::string>{"paragraph 1: " + kGoodHri});
}

// Packs a body and its styles into the two archive parts these cases need. As above, the prefixes
// are bound to one-letter names.
std::string docx(const std::string& body, const std::string& styles) {
  const std::string w = R"( xmlns:w="w" xmlns:mc="m")";
  return test_support::zipOf({{"word/document.xml", "<w:document" + w + "><w:body>" + body + "</w:body></w:document>"},
                              {"word/styles.xml", "<w:styles" + w + ">" + styles + "</w:styles>"}});
}

// One run of text, with its own properties if there are any. xml:space="preserve" keeps spaces at
// the ends, which matters for a piece of a symbol that ends in one. The text goes in unescaped, so
// it must not contain "<" or "&".
std::string run(const std::string& text, const std::string& properties = "") {
  return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") +
         "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Both attributes are needed: Word takes the ascii font for the ASCII characters and the hAnsi
// font for letters such as Ò, Ï and Ó, which here are the symbol's start and stop.
const std::string kBarsFonts = R"(<w:rFonts w:ascii="Code 128" w:hAnsi="Code 128"/>)";
// The last place a reader looks, after the run, its character style and the paragraph's style.
const std::string kBarsDefaults = "<w:docDefaults><w:rPrDefault><w:rPr>" + kBarsFonts +
                                  "</w:rPr></w:rPrDefault></w:docDefaults>";

TEST(DocxReader, FindsTheFontThroughRunStyleAndDefaults) {
  // Unlike in the OpenDocument test, this half keeps the space at its end, since a run can hold it
  // as it is.
  const std::string gs = kGood.substr(0, kGood.find(' ') + 1);
  const std::string rest = kGood.substr(kGood.find(' ') + 1);
  // Word's units are small. A spacing of 10 twentieths of a point is the 0.5pt in the message.
  // Kerning and size are in half points: w:kern 28 means from 14pt up, and w:sz 72 is 36pt, so
  // kerning is on; with w:kern 80 it begins at 40pt and stays off. In the hAnsi case the problems
  // name characters 1 to 2, 12 and 20, the ones outside ASCII. The deleted XX must leave no gap:
  // the pieces around it join into one symbol.
  const Row rows[] = {
      {"the document defaults", docx("<w:p>" + run(kGood) + "</w:p>", kBarsDefaults),
       {"paragraph 1: " + kGoodHri}},
      {"a character style based on another",
       docx("<w:p>" + run("Lot 7 ") + run(kGood, R"(<w:rStyle w:val="Sym"/>)") + "</w:p>",
            R"(<w:style w:type="character" w:styleId="Base"><w:rPr><w:rFonts w:ascii="Code128" w:hAnsi="Code128"/></w:rPr></w:style>)"
            R"(<w:style w:type="character" w:styleId="Sym"><w:basedOn w:val="Base"/></w:style>)"),
       {"paragraph 1 after \"Lot 7\": " + kGoodHri}},
      {"the default paragraph style, and a run in another font",
       docx("<w:p>" + run(gs) + run("#*", R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial"/>)") + run("ÍABC123bÓ") + "</w:p>",
            R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:rPr>)" + kBarsFonts +
                "</w:rPr></w:style>"),
       {"paragraph 1: characters 10 to 11 (\"#*\") are set in \"Arial\", not \"Code 128\""}},
      {"start and stop in the hAnsi font, another one",
       docx("<w:p>" + run(kGood, R"(<w:rFonts w:ascii="Code 128" w:hAnsi="Calibri"/>)") + "</w:p>", ""),
       {"paragraph 1: characters 1 to 2 (\"ÒÏ\") are set in \"Calibri\", not \"Code 128\"; character 12 "
        "(\"Í\") is set in \"Calibri\", not \"Code 128\"; character 20 (\"Ó\") is set in \"Calibri\", not "
        "\"Code 128\""}},
      {"justified by its style, spaced, kerned at its size",
       docx(R"(<w:p><w:pPr><w:pStyle w:val="J"/></w:pPr>)" +
                run(kGood, R"(<w:spacing w:val="10"/><w:kern w:val="28"/><w:sz w:val="72"/>)") + "</w:p>",
            kBarsDefaults + R"(<w:style w:type="paragraph" w:styleId="J"><w:pPr><w:jc w:val="both"/></w:pPr></w:style>)"),
       {"paragraph 1: the paragraph is justified, which stretches its spaces; letter spacing 0.5pt moves the bars "
        "apart" + kKerningWarning}},
      {"kerning alone leaves the symbol clean; below its size it is off",
       docx("<w:p>" + run(kGood, R"(<w:kern w:val="28"/><w:sz w:val="72"/>)") + "</w:p><w:p>" +
                run(kGood, R"(<w:kern w:val="80"/><w:sz w:val="72"/>)") + "</w:p>",
            kBarsDefaults),
       {"paragraph 1: " + kGoodHri + kKerningWarning, "paragraph 2: " + kGoodHri}},
      {"deleted text and fallback content are not printed; a hyperlink's runs are",
       docx("<w:p>" + run(gs) + "<w:del><w:r><w:delText>XX</w:delText></w:r></w:del><w:hyperlink>" + run(rest) +
                "</w:hyperlink></w:p><mc:AlternateContent><mc:Fallback><w:p>" + run(kGood) +
                "</w:p></mc:Fallback></mc:AlternateContent>",
            kBarsDefaults),
       {"paragraph 1: " + kGoodHri}},
      {"two symbols in one run, and a tab",
       docx("<w:p>" + run("ÑÏ10A1}ÓÑÏ10B2ÏÓ") + "</w:p><w:p><w:r><w:t>ÒÏ</w:t><w:tab/><w:t>Ó</w:t></w:r></w:p>",
            kBarsDefaults),
       {"paragraph 1: the run holds 2 symbols with no quiet zone between them: (10)A1, (10)B2; give each a "
        "paragraph of its own",
        "paragraph 2: character 3 is U+0009 (tab), which is no symbol character"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DocumentText text;
    std::string error;
    ASSERT_TRUE(document_check::readDocxText(row.document, text, error)) << error;
    EXPECT_EQ(judged(text), row.lines);
  }
}

TEST(WordDocuments, RefuseWhatTheyCannotReadWithAReason) {
  // A document and the reason its reader must give. The flag docx picks the reader.
  struct Refusal {
    const char* what;
    bool docx;
    std::string bytes;
    std::string error;
  };
  std::string spaces;
  // Each element is 23 bytes and stands for 1000 spaces, so about 391,000 bytes of markup ask for
  // 17 million characters. The limit therefore has to look at the expanded text and not at the
  // size of the input.
  for (int k = 0; k < 17000; ++k) spaces += "<text:s text:c=\"1000\"/>";
  // The OpenDocument reader takes flat XML as well as archives, so it has refusals for both. The
  // damaged archive begins with the signature of a ZIP entry, followed by filler, and must be
  // refused as an archive rather than as bad XML.
  const Refusal rows[] = {
      {"a few bytes asking for 17 million spaces", false,
       R"(<office:document xmlns:office="o" xmlns:text="t"><office:body><office:text><text:p>)" + spaces +
           "</text:p></office:text></office:body></office:document>",
       "more than 16 million characters of text"},
      {"not XML", false, "<office:document><text:p>", "the document: not well-formed XML at byte"},
      {"another root", false, "<html/>", "not an OpenDocument file: its root is no office:document"},
      {"an archive without content", false, test_support::zipOf({{"mimetype", "x"}}), "the archive has no content.xml"},
      {"a damaged archive", true, std::string("PK\3\4", 4) + std::string(40, 'x'), "damaged archive"},
      {"no body", true, test_support::zipOf({{"word/document.xml", "<w:document xmlns:w=\"w\"/>"}}),
       "word/document.xml: no w:document with a w:body"},
  };
  for (const Refusal& row : rows) {
    SCOPED_TRACE(row.what);
    DocumentText text;
    std::string error;
    const bool read = row.docx ? document_check::readDocxText(row.bytes, text, error)
                               : document_check::readOdfText(row.bytes, text, error);
    EXPECT_FALSE(read);
    // Compares just the beginning, because a message may go on with details, such as the byte at
    // which the XML broke. What text holds after a refusal is not checked.
    EXPECT_EQ(error.substr(0, row.error.size()), row.error);
  }
}

TEST(UnicodeText, NamesWhatACharacterProbablyWas) {
  struct Case {
    char32_t c;
    std::string described;
    std::string_view original;
  };
  // An empty original means there is no likely guess, as for é, a letter in its own right.
  // Full-width forms lie 0xFEE0 above their ASCII characters: 0xFF21 less 0xFEE0 is 0x41, "A". The
  // no-break space is described by name alone, since showing it would print a blank.
  const Case cases[] = {
      {0x201C, "U+201C (left double quotation mark \u201c)", "\""},
      {0x2019, "U+2019 (right single quotation mark \u2019)", "'"},
      {0x00A0, "U+00A0 (no-break space)", " "},
      {0x2013, "U+2013 (en dash \u2013)", "-"},
      {0xFF21, "U+FF21 (full-width form \uff21)", "A"},
      {0x00E9, "U+00E9 (\u00e9)", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document_check::describeCharacter(c.c), c.described);
    EXPECT_EQ(document_check::likelyOriginal(c.c).original, c.original);
  }
  // Valid sequences of one, two and three bytes, then bytes that are not UTF-8. 0xFF can start
  // nothing, and 0xC0 0xAF is an overlong "/", which must not be decoded as one. Each of these
  // three bytes becomes a replacement character of its own, so decoding goes on after an error.
  EXPECT_EQ(document_check::decodeUtf8("a\xC3\xA9\xE2\x80\x9D\xFF\xC0\xAF"), std::u32string(U"a\u00e9\u201d\ufffd\ufffd\ufffd"));
}

}  // namespace
