// The command line: options, values, combinations that are refused.

#include "cli/options.h"

#include <gtest/gtest.h>

#include "output_files/file_pattern.h"

namespace {

// The arguments come without the program's name, so the first string is already an option or an
// input. Taking a vector by value lets the tests pass a braced list.
cli::ParsedOptions parse(std::vector<std::string> args) { return cli::parseOptions(args); }

TEST(Options, DefaultsAndValues) {
  const auto p = parse({"(10)A"});
  // An empty error means the command line was accepted. It is asserted before the options are
  // looked at, as they mean little after a refusal.
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.format, cli::Format::Text);
  EXPECT_EQ(p.options.inputs, std::vector<std::string>{"(10)A"});
  EXPECT_EQ(p.options.style.module, 2);
  EXPECT_EQ(p.options.style.height, 60);
  EXPECT_TRUE(p.options.style.text);

  // Mixes the ways of giving a value: after "=", as the next argument, and with a short option.
  // The "-" at the end is the value of --batch and not an input, and batch images need the %d in
  // the output name.
  const auto q = parse({"--format=png", "-o", "a-%d.png", "--module", "3", "--height=40", "--no-text", "-c", "my.txt",
                        "--batch", "-"});
  ASSERT_EQ(q.error, "");
  EXPECT_EQ(q.options.format, cli::Format::Png);
  EXPECT_EQ(q.options.output, "a-%d.png");
  EXPECT_EQ(q.options.style.module, 3);
  EXPECT_EQ(q.options.style.height, 40);
  EXPECT_FALSE(q.options.style.text);
  EXPECT_EQ(q.options.catalogue, "my.txt");
  EXPECT_EQ(q.options.batch, "-");
}

// Drawn formats take the shortest symbol always, the text formats only
// when asked.
TEST(Options, ShortestSymbolForDrawnFormatsAndWhenAsked) {
  struct Row {
    std::vector<std::string> args;
    bool shortest;
  };
  // The format decides alone for drawn output, with no --shortest given. The rows for text, codes
  // and json show both that they default to false and, for two of them, that the option turns it
  // on.
  const Row rows[] = {
      {{"x"}, false},
      {{"-f", "codes", "x"}, false},
      {{"-f", "json", "x"}, false},
      {{"--shortest", "x"}, true},
      {{"-f", "codes", "--shortest", "x"}, true},
      {{"-f", "zpl", "x"}, true},
      {{"-f", "svg", "-o", "a.svg", "x"}, true},
      {{"-f", "png", "-o", "a.png", "x"}, true},
      {{"-f", "pdf", "-o", "a.pdf", "x"}, true},
      {{"-f", "eps", "-o", "a.eps", "x"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto p = parse(row.args);
    ASSERT_EQ(p.error, "");
    // Asks shortestSymbol instead of reading a field, since the answer combines the format with
    // the option.
    EXPECT_EQ(cli::shortestSymbol(p.options), row.shortest);
  }
}

// Lengths in millimetres are turned into whole dots at the given resolution, pixels are taken as
// they are. A size that cannot be met closely is still accepted, but with a notice.
TEST(Options, SizesResolveForTheFormatDrawn) {
  struct Row {
    std::vector<std::string> args;
    int module;
    int height;
    int quiet;
    std::size_t notices;
  };
  // At 600 dpi 0.25 mm is 5.9 dots and becomes 6, and 5 mm is 118.1 and becomes 118. Where --quiet
  // is not given, the quiet zone is ten modules: 3 gives 30, 6 gives 60, 4 gives 40. In the last
  // row 0.1 mm comes out as one pixel, the smallest module, and this is the row with a notice.
  const Row rows[] = {
      {{"-f", "svg", "-o", "a.svg", "-m", "3", "--height=40", "x"}, 3, 40, 30, 0},
      {{"-f", "pdf", "-o", "a.pdf", "x"}, 6, 177, 60, 0},
      {{"-f", "pdf", "-o", "a.pdf", "--dpi", "600", "-m0.25mm", "--quiet", "5mm", "x"}, 6, 354, 118, 0},
      {{"-f", "zpl", "--dpi=203", "--gs1-logistic", "x"}, 4, 254, 40, 0},
      {{"-f", "png", "-o", "a.png", "--module", "0.1mm", "x"}, 1, 60, 10, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto p = parse(row.args);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.style.module, row.module);
    EXPECT_EQ(p.options.style.height, row.height);
    EXPECT_EQ(p.options.style.quiet, row.quiet);
    EXPECT_EQ(p.notices.size(), row.notices);
  }
  // The text formats draw nothing: their sizes stay as they were.
  const auto text = parse({"--module", "0.1mm", "x"});
  // The same 0.1mm that brings a notice with png above is accepted here without one.
  EXPECT_EQ(text.error, "");
  EXPECT_TRUE(text.notices.empty());
}

TEST(Options, LintModeAndWhatItMeansForHex) {
  // Element strings are checked strictly when no mode is given, unlike --hex below, so
  // effectiveLint has to know both the mode and the kind of input.
  EXPECT_EQ(cli::effectiveLint(parse({"(10)A"}).options), cli::LintMode::Error);
  EXPECT_EQ(cli::effectiveLint(parse({"--lint=warn", "(10)A"}).options), cli::LintMode::Warn);
  EXPECT_EQ(cli::effectiveLint(parse({"--lint", "off", "(10)A"}).options), cli::LintMode::Off);
  // Raw data stays raw unless a mode is asked for.
  EXPECT_EQ(cli::effectiveLint(parse({"-x", "CF31"}).options), cli::LintMode::Off);
  EXPECT_EQ(cli::effectiveLint(parse({"-x", "--lint=error", "CF31"}).options), cli::LintMode::Error);
  // Together with the line above this shows that the order of --hex and --lint does not matter:
  // the mode is settled after all arguments are read.
  EXPECT_EQ(cli::effectiveLint(parse({"--lint=warn", "-x", "CF31"}).options), cli::LintMode::Warn);
  // An empty value and a missing one are different errors: "--lint=" gives a value that is no
  // mode, a bare "--lint" gives none.
  EXPECT_EQ(parse({"--lint=", "(10)A"}).error, "--lint takes error, warn or off, not \"\"");
  EXPECT_EQ(parse({"--lint"}).error, "option --lint needs a value");
}

// In a group, x takes no value and so the next letter is another option; f does take one and gets
// the whole rest, "codes".
TEST(Options, ShortFormsGroupedAndAttached) {
  const auto p = parse({"-xfcodes", "CF31"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.hex);
  EXPECT_EQ(p.options.format, cli::Format::Codes);
  EXPECT_EQ(p.options.inputs, std::vector<std::string>{"CF31"});
}

// After "--" even the name of a real option is an input, so hex stays false. The "--" itself is
// dropped from the inputs.
TEST(Options, DoubleDashEndsOptionsAndALoneDashIsAnInput) {
  const auto p = parse({"--", "--hex", "-"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.options.hex);
  EXPECT_EQ(p.options.inputs, (std::vector<std::string>{"--hex", "-"}));
}

// Both are accepted with no input, where an empty command line is an error.
TEST(Options, HelpAndVersionNeedNoInput) {
  EXPECT_TRUE(parse({"--help"}).options.help);
  EXPECT_EQ(parse({"-h"}).error, "");
  EXPECT_TRUE(parse({"-V"}).options.version);
  EXPECT_NE(cli::versionText().find("ean128"), std::string::npos);
}

// Errors are compared whole. Where a command line breaks more than one rule, the row also fixes
// which one is reported, so moving a check in the parser can change results here. For output
// names, several inputs or --batch need exactly one %d, and a single input may have one or none;
// two are refused either way, with different messages.
TEST(Options, UsageErrors) {
  struct Row {
    std::vector<std::string> args;
    std::string error;
  };
  // The figures in the sheet messages are computed. Three columns at a pitch of 80 mm take 240 mm,
  // and centring them on 210 mm leaves a margin of (210 - 240) / 2 = -15 mm. A page of 300 x 100
  // in is 21600 x 7200 pt at 72 pt to the inch, over the limit of 14400 pt.
  const Row rows[] = {
      {{}, "no input; give element strings as arguments, or --batch FILE"},
      {{"--bogus", "x"}, "unknown option --bogus"},
      {{"-q", "x"}, "unknown option -q"},
      {{"--format"}, "option --format needs a value"},
      {{"x", "-o"}, "option -o needs a value"},
      {{"--hex=1", "x"}, "option --hex takes no value"},
      {{"--format", "tiff", "x"}, "unknown format \"tiff\" (text, codes, hri, hex, json, svg, png, pdf, eps or zpl)"},
      {{"--module", "0", "x"}, "--module takes a whole number of pixels from 1 to 100, not \"0\""},
      {{"--module", "2.5", "x"}, "--module takes a whole number of pixels from 1 to 100, not \"2.5\""},
      {{"--height", "", "x"}, "--height takes a whole number of pixels from 1 to 10000, not \"\""},
      {{"--height", "10001", "x"}, "--height takes a whole number of pixels from 1 to 10000, not \"10001\""},
      {{"--batch", "f", "x"}, "give the inputs as arguments or with --batch, not both"},
      {{"--hex", "--format", "hri", "x"},
       "--format hri needs element strings; --hex data is split into them with --lint=error or --lint=warn"},
      {{"--hex", "--lint=off", "--format", "hri", "x"},
       "--format hri needs element strings; --hex data is split into them with --lint=error or --lint=warn"},
      {{"--hex", "--add-check-digits", "x"},
       "--add-check-digits completes element strings; --hex data is taken as it is"},
      {{"--read", "--add-check-digits", "x"}, "--read takes no --add-check-digits: what is read is not completed"},
      {{"--gs-text", "<GS>", "x"}, "--gs-text names the separator of --scan's data"},
      {{"--read", "--gs-text", "<GS>", "x"}, "--gs-text names the separator of --scan's data"},
      {{"--scan", "--gs-text=", "x"}, "--gs-text takes the text that stands for GS, such as <GS>"},
      {{"--format", "svg", "x"}, "--format svg needs --output FILE"},
      {{"--format", "png", "--batch", "f", "-o", "a.png"},
       "with --batch or several inputs, the output name needs exactly one %d for the input's number"},
      {{"--format", "png", "-o", "a-%d-%d.png", "x", "y"},
       "with --batch or several inputs, the output name needs exactly one %d for the input's number"},
      {{"--format", "png", "-o", "a-%d-%d.png", "x"}, "the output name holds more than one %d"},
      {{"--format", "svg", "-o", "50%.svg", "x"},
       "in the output name \"50%.svg\", a % is followed by d (the number) or % (a percent sign) only"},
      {{"--format", "svg", "-o", "a%s.svg", "x"},
       "in the output name \"a%s.svg\", a % is followed by d (the number) or % (a percent sign) only"},
      {{"-f", "pdf", "-o", "a-%d-%d.pdf", "x", "y"}, "the output name holds more than one %d"},
      {{"-f", "pdf", "-o", "a.pdf", "--page", "a4", "x"}, "--page, --margins and --pitch go with --sheet"},
      {{"-f", "eps", "-o", "a.eps", "--sheet", "3x8", "x"},
       "--sheet lays labels out on the pages of a PDF: give --format pdf"},
      {{"-f", "pdf", "-o", "a-%d.pdf", "--sheet", "3x8", "x"},
       "--sheet writes one PDF: give --output a name without %d"},
      {{"-f", "pdf", "-o", "a.pdf", "--sheet", "a4-24", "--pitch", "70mm,37mm", "x"},
       "a named --sheet has its own page, margins and pitch; give --sheet COLSxROWS with them"},
      {{"-f", "pdf", "-o", "a.pdf", "--sheet", "3x0", "x"},
       "--sheet takes COLSxROWS (each 1 to 100, e.g. 3x8) or a stock: a4-24 (A4, 3 x 8 labels of 70 x 37 mm), "
       "a4-14 (A4, 2 x 7 labels of 99.1 x 38.1 mm), letter-30 (Letter, 3 x 10 labels of 2 5/8 x 1 in); not \"3x0\""},
      {{"-f", "pdf", "-o", "a.pdf", "--sheet", "3x8", "--page", "a5", "x"},
       "--page takes a4, letter or WIDTHxHEIGHT with a unit (210x297mm, 8.5inx11in), not \"a5\""},
      {{"-f", "pdf", "-o", "a.pdf", "--sheet", "3x8", "--margins", "10mm", "x"},
       "--margins takes two lengths with a comma between, e.g. 15.15mm,4.65mm; not \"10mm\""},
      {{"-f", "pdf", "-o", "a.pdf", "--sheet", "3x8", "--pitch", "80mm,37mm", "x"},
       "the sheet's 3 columns (margin -15 mm, pitch 80 mm) do not fit the page's 210 mm"},
      {{"-f", "pdf", "-o", "a.pdf", "--sheet", "1x1", "--page", "300x100in", "x"},
       "the PDF page would be 21600 x 7200 pt; a PDF page is at most 14400 pt (200 in) a side"},
  };
  for (const Row& row : rows) {
    // Printed as a list, since many rows differ in one argument only and the error text alone
    // would not tell them apart.
    SCOPED_TRACE(::testing::PrintToString(row.args));
    EXPECT_EQ(parse(row.args).error, row.error);
  }
}

// The counterpart of the two refusals in UsageErrors: with a checking mode, hex data is split into
// element strings, so --format hri has something to write.
TEST(Options, HexGivesElementStringsWhenChecked) {
  for (const char* lint : {"--lint=error", "--lint=warn"}) {
    const auto parsed = parse({"--hex", lint, "--format", "hri", "CF3130414243"});
    EXPECT_EQ(parsed.error, "") << lint;
  }
  const auto scan = parse({"--scan", "--gs-text", "{GS}", "x"});
  ASSERT_EQ(scan.error, "");
  // The separator is free text and kept as given, braces included. It is accepted here because
  // --scan is present; without it the option is refused.
  EXPECT_EQ(scan.options.gsText, "{GS}");
  EXPECT_TRUE(parse({"--add-check-digits", "x"}).options.addCheckDigits);
}

// Reading changes the default format from text to hri, but a format given by the user stays,
// whether it comes before or after other options.
TEST(Options, ReadingDefaultsToHriAndKeepsAGivenFormat) {
  const auto read = parse({"--read", "x"});
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.options.mode, cli::Mode::Read);
  EXPECT_EQ(read.options.format, cli::Format::Hri);
  // The codes are one argument with spaces in it, so this is one input and not four.
  const auto hex = parse({"-r", "--codes-in", "-f", "hex", "209 65 66 211"});
  ASSERT_EQ(hex.error, "");
  EXPECT_TRUE(hex.options.codesIn);
  EXPECT_EQ(hex.options.format, cli::Format::Hex);
  const auto scan = parse({"--scan", "--format=json", "--batch", "-"});
  ASSERT_EQ(scan.error, "");
  EXPECT_EQ(scan.options.mode, cli::Mode::Scan);
  EXPECT_EQ(scan.options.format, cli::Format::Json);
  EXPECT_EQ(parse({"--format", "json", "x"}).options.format, cli::Format::Json);
}

// Which options go together depends on the mode, and so does the wording. --latin1 is an input
// form of --read: it clashes with --codes-in there and is refused by --scan and --check.
TEST(Options, ReadingCombinationsThatAreRefused) {
  struct Row {
    std::vector<std::string> args;
    std::string error;
  };
  // The message for a missing input names what the mode reads: symbol strings, scanner data or
  // documents. --format hex without --read is answered with a pointer to --hex, as the two are
  // easily taken for each other.
  const Row rows[] = {
      {{"--read"}, "no input; give symbol strings as arguments, or --batch FILE"},
      {{"--scan"}, "no input; give scanner data as arguments, or --batch FILE"},
      {{"--read", "--scan", "x"}, "--read and --scan exclude each other"},
      {{"--read", "--hex", "x"}, "--read takes no --hex; --read --format hex writes data strings in hex"},
      {{"--scan", "-f", "codes", "x"}, "--scan writes hri or json"},
      {{"--read", "-f", "png", "-o", "a.png", "x"}, "--read writes hri, hex, codes, text or json, not images"},
      {{"--scan", "--latin1", "x"}, "--scan reads scanner data as it comes, in no other form"},
      {{"--read", "--codes-in", "--latin1", "x"}, "--codes-in and --latin1 are two input forms; give one"},
      {{"--codes-in", "x"}, "--codes-in is an input form of --read"},
      {{"--format", "hex", "x"}, "--format hex writes what --read finds; to encode hex data, use --hex"},
      {{"--check"}, "no input; give documents as arguments"},
      {{"--check", "--read", "a.odt"}, "--check reads documents, not with --read or --scan"},
      {{"--scan", "--check", "a.odt"}, "--check reads documents, not with --read or --scan"},
      {{"--check", "-f", "hri", "a.odt"}, "--check writes text or json"},
      {{"--check", "--latin1", "a.odt"}, "--check reads documents, in no other form"},
      {{"--check", "--batch", "list.txt"}, "--check takes the documents as arguments"},
      {{"--read", "--shortest", "x"}, "--read takes no --shortest: it writes the symbol it reads"},
      {{"--scan", "--shortest", "x"}, "--scan takes no --shortest: it writes the symbol it reads"},
      {{"--check", "--shortest", "a.odt"}, "--check reads documents, in no other form"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    EXPECT_EQ(parse(row.args).error, row.error);
  }
}

// One input needs no number in its file name, but may have it. "100%%.svg" is accepted because %%
// stands for one percent sign, while "50%.svg" in UsageErrors has a % followed by a dot.
TEST(Options, ImageNamesForOneInput) {
  EXPECT_EQ(parse({"--format", "svg", "-o", "a.svg", "x"}).error, "");
  EXPECT_EQ(parse({"--format", "svg", "-o", "a-%d.svg", "x"}).error, "");
  EXPECT_EQ(parse({"--format", "svg", "-o", "100%%.svg", "x"}).error, "");
  // A text format's output is a plain name: no pattern.
  EXPECT_EQ(parse({"--format", "codes", "-o", "50%.txt", "x", "y"}).error, "");
}

// %d and %% are the only sequences a pattern knows. printf forms such as %n or a width in %5d are
// refused by countNumberSlots, and a name without a slot comes back unchanged, whatever the
// number.
TEST(FilePattern, OnlyDigitsAreEverPutIn) {
  EXPECT_EQ(output_files::expandPattern("label-%d.png", 7), "label-7.png");
  // The slot may stand in a directory's name too, and the number is written without grouping or
  // padding.
  EXPECT_EQ(output_files::expandPattern("out/%d/x.svg", 123456), "out/123456/x.svg");
  EXPECT_EQ(output_files::expandPattern("100%%-%d", 2), "100%-2");
  EXPECT_EQ(output_files::expandPattern("plain.png", 9), "plain.png");
  // Starts at a value that no count can give, so the 1 below must have been written by the call.
  int slots = -1;
  std::string error;
  // Read from left to right, %% is taken first and the d after it is an ordinary letter; only the
  // last %d is a slot. A search for "%d" alone would find two.
  EXPECT_TRUE(output_files::countNumberSlots("a%%d%d", slots, error));
  EXPECT_EQ(slots, 1);
  // A % at the end has nothing after it and is refused, not kept as a plain percent sign.
  EXPECT_FALSE(output_files::countNumberSlots("a%", slots, error));
  EXPECT_FALSE(output_files::countNumberSlots("%n", slots, error));
  EXPECT_FALSE(output_files::countNumberSlots("%5d", slots, error));
}

}  // namespace

namespace {

// Long options as getopt_long takes them: in full, or any start that names
// one option only.
TEST(Options, LongOptionsByAnyUniqueStart) {
  struct Row {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  };
  // --lis is enough for --list-ais, but one letter less would fit --lint as well. An ambiguous
  // start lists its candidates. --formats is longer than the option's name and therefore no start
  // of it. Errors about values give the full name, --format for a typed --form, so the user sees
  // what the start was taken for.
  const Row rows[] = {
      {{"--form", "codes", "x"}, ""},
      {{"--fo=hri", "x"}, ""},
      {{"--no", "x"}, ""},
      {{"--lis"}, ""},
      {{"--read", "x"}, ""},
      {{"--c", "x"}, "option --c is ambiguous: --catalogue, --codes-in, --check"},
      {{"--h"}, "option --h is ambiguous: --hex, --height, --help"},
      {{"--he", "x"}, "option --he is ambiguous: --hex, --height, --help"},
      {{"--formats", "codes", "x"}, "unknown option --formats"},
      {{"--form"}, "option --format needs a value"},
      {{"--no=1", "x"}, "option --no-text takes no value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    EXPECT_EQ(parse(row.args).error, row.error);
  }
  // An empty error shows only that the start was accepted; these lines check that it led to the
  // right option.
  EXPECT_EQ(parse({"--form", "codes", "x"}).options.format, cli::Format::Codes);
  EXPECT_EQ(parse({"--fo=hri", "x"}).options.format, cli::Format::Hri);
  EXPECT_FALSE(parse({"--no", "x"}).options.style.text);
  EXPECT_TRUE(parse({"--lis"}).options.listAis);
}

// --help's option lines come from the option table: each names an option
// the parser takes, and all fit 80 columns.
TEST(Options, HelpListsTakenOptionsWithinEightyColumns) {
  // Walks the help text line by line. Every line has to end with a newline, the last one too,
  // because start moves on to the character after it.
  const std::string help = cli::helpText();
  std::size_t start = 0;
  int options = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    start = end + 1;
    std::size_t columns = 0;
    // Counts characters, not bytes: in UTF-8 the bytes after the first of a character have the
    // form 10xxxxxx and are left out, so an é of two bytes takes one column. The unsigned type
    // keeps bytes from 80 up from turning negative.
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
    // An option's line begins with two spaces and a short form, or with six spaces and a long form
    // alone. Headings and continued descriptions are measured for width and then skipped.
    if (line.rfind("  -", 0) != 0 && line.rfind("      --", 0) != 0) continue;
    const std::size_t dashes = line.find("--");
    // The long name runs from the dashes to the next space, or to the end of the line if no space
    // follows.
    const std::string name = line.substr(dashes, line.find(' ', dashes) - dashes);
    // The "1" serves as the value of an option that takes one and as an input otherwise. Other
    // errors may well come back, such as a missing output name; only "unknown option" counts here.
    const auto p = parse({name, "1", "x"});
    EXPECT_EQ(p.error.find("unknown option"), std::string::npos) << name;
    ++options;
  }
  // Guards the filter above: if the layout of the help changed and no line matched, the loop would
  // pass without having checked a single option.
  EXPECT_GE(options, 19);
  EXPECT_NE(help.find(cli::optionsHelp()), std::string::npos);
}

// The list needs no input, so none is asked for, and both ways of giving one are refused: as an
// argument and with -b. A catalogue may still be chosen, as it decides what is listed.
TEST(Options, ListAisTakesNoInputs) {
  EXPECT_EQ(parse({"--list-ais"}).error, "");
  EXPECT_EQ(parse({"--list-ais", "-c", "my.txt"}).options.catalogue, "my.txt");
  EXPECT_EQ(parse({"--list-ais", "(01)09501101530003"}).error, "--list-ais takes no inputs");
  EXPECT_EQ(parse({"--list-ais", "-b", "-"}).error, "--list-ais takes no inputs");
}

TEST(Options, VersionGivesCopyrightAndLicence) {
  const std::string version = cli::versionText();
  // Fixes the beginning of the first line up to the space before the version number, which is left
  // open so that a release does not break the test.
  EXPECT_EQ(version.rfind("ean128 (Code EAN128) ", 0), 0u);
  // The newlines on both sides make this match a complete line and not a part of one.
  EXPECT_NE(version.find("\nCopyright (C) 2026 The Code EAN128 Authors.\n"), std::string::npos);
  EXPECT_NE(version.find("\nLicense MIT: <https://opensource.org/licenses/MIT>.\n"), std::string::npos);
}

}  // namespace
