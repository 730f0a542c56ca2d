// The real executable: hex data, batches of good and bad lines,
// messages, exit statuses and files written whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_runner.h"

namespace {

using clitest::runEan128;

// Calls the executable as a script would and compares its output, messages and exit status. A bad
// input leaves an empty line in text output, adds a message and makes the status 1, while the
// inputs after it are still handled. A command line or an input file that cannot be used gives
// status 2. Tests that need files make their own TempDir, so they share nothing and can run in any
// order.
TEST(Command, HexDataGivesTheEncodersSymbols) {
  struct Row {
    // May contain spaces between bytes, as the second row does.
    std::string hex;
    std::string codes;
  };
  // The number before the final 211 is the check character. For 4176 the start counts 104, 65
  // counts 33 and 118 counts 86 twice, for its second place: 104 + 33 + 172 = 309, which is 0
  // modulo 103 and is written as 0 + 32 = 32.
  const Row rows[] = {
      {"CF30313132333435363738393031323331", "210 207 33 44 66 88 110 122 44 63 106 211"},
      {"CF31303132 CF33343536", "210 207 42 44 207 66 88 76 211"},
      {"CF3130414243313233", "209 207 49 48 65 66 67 49 50 51 206 211"},
      {"4142CF313233", "209 65 66 204 207 44 205 51 87 211"},
      {"41CB42", "209 65 203 66 55 211"},
      {"4176", "209 65 118 32 211"},
      {"414231323334", "209 65 66 204 44 66 207 211"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hex);
    const auto r = runEan128({"--hex", "--format", "codes", row.hex});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.codes + "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(Command, HexRefusedCodesGiveAnEmptyResultAndStatus1) {
  // The second and third inputs are bad, so their two empty lines stand between the good results
  // and keep output and arguments in step.
  const auto r = runEan128({"-x", "-f", "codes", "41", "4109", "zz", "42"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "209 65 66 211\n\n\n209 66 67 211\n");
  EXPECT_EQ(r.err,
            "ean128: argument 2: byte 2 (09) is not a data code; the encoder accepts 20 to 7E, CB and CF\n"
            "ean128: argument 3: character 1 is not a hex digit: 'z'\n");
}

TEST(Command, TextIsUtf8OfLatin1OrRawBytes) {
  const auto utf8 = runEan128({"-x", "41"});
  // The literal is split because a hex escape takes in every hex digit that follows: the A and B
  // after \x91 would become part of it.
  EXPECT_EQ(utf8.out, "\xC3\x91" "AB" "\xC3\x93" "\n");
  const auto raw = runEan128({"-x", "--latin1", "41"});
  EXPECT_EQ(raw.out, "\xD1" "AB" "\xD3" "\n");
}

TEST(Command, ElementStringsWithTheShippedCatalogue) {
  // The first input has 13 of the GTIN's 14 digits and gets its check digit added. In the second
  // the backslashes make the parentheses part of the value instead of the start of an AI, and the
  // output escapes them again.
  const auto r = runEan128({"--format", "hri", "--add-check-digits", "(01)0950110153000(17)260131(10)ABC123",
                            "(01)09501101530003(422)250(10)A\\(1\\)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "(01)09501101530003(17)260131(10)ABC123\n(01)09501101530003(422)250(10)A\\(1\\)\n");
  const auto codes = runEan128({"-f", "codes", "(01)09501101530003(10)ABC123"});
  // 205 changes from digit pairs to single characters: before it 42 stands for the pair 10, after
  // it 65 is the letter A.
  EXPECT_EQ(codes.out, "210 207 33 41 82 43 33 85 32 35 42 205 65 66 67 49 50 51 98 211\n");
}

TEST(Command, BatchOfGoodAndBadLines) {
  const std::string batch =
      "(01)09501101530003(10)ABC123\r\n"  // good, CR LF
      "(01)09501101530004\n"              // wrong check digit
      "\n"                                // empty
      "(17)2601\n"                        // too short
      "(9999)1\n"                         // unknown AI
      "(01)09501101530003(10)X";          // good, no final LF
  clitest::TempDir dir;
  clitest::writeFile(dir / "labels.txt", batch);
  const std::string file = (dir / "labels.txt").string();
  const auto r = runEan128({"--format", "hri", "--batch", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "(01)09501101530003(10)ABC123\n\n\n\n\n(01)09501101530003(10)X\n");
  EXPECT_EQ(r.err, "ean128: " + file + ", line 2: (01): wrong check digit 4; the right one is 3\n" +
                       "ean128: " + file + ", line 3: the input is empty\n" +
                       "ean128: " + file + ", line 4: (17): the value must have exactly 6 characters, it has 4\n" +
                       "ean128: " + file + ", line 5: (9999): AI 9999 is not in the catalogue\n");

  // The same through standard input, in codes.
  const auto s = runEan128({"-f", "codes", "--batch", "-"}, batch);
  EXPECT_EQ(s.status, 1);
  // Six lines although the input's last one has no LF: the output line gets its own.
  EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 6);
  EXPECT_NE(s.err.find("ean128: standard input, line 4: (17)"), std::string::npos);
}

TEST(Command, AllGoodBatchExitsZero) {
  // The second line lacks its check digit. With weights 3 and 1 in turn, 0950110153000 adds up to
  // 47, and 3 more reach the next ten. The first line is already complete and stays as it is.
  const auto r = runEan128({"-f", "hri", "--add-check-digits", "-b", "-"}, "(01)09501101530003(10)1\n(01)0950110153000\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "(01)09501101530003(10)1\n(01)09501101530003\n");
  EXPECT_EQ(r.err, "");
}

TEST(Command, HugeLinesAreSkippedNotFatal) {
  // 3145728 bytes, three times the limit. One such line ends with LF and one with the end of the
  // input, so the limit is tried in both places.
  const std::string huge(3 << 20, '7');
  const auto r = runEan128({"-f", "hri", "--lint=off", "-b", "-"}, "(10)A\n(10)" + huge + "\n(10)B\n(10)" + huge);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "(10)A\n\n(10)B\n\n");
  EXPECT_NE(r.err.find("line 2: longer than 1048576 bytes; skipped"), std::string::npos);
  EXPECT_NE(r.err.find("line 4: longer than 1048576 bytes; skipped"), std::string::npos);
  // Long but within the limit: an ordinary error, no crash.
  const auto v = runEan128({"-f", "codes", "-b", "-"}, "(10)" + std::string(500000, 'A') + "\n");
  EXPECT_EQ(v.status, 1);
  EXPECT_EQ(v.out, "\n");
  EXPECT_NE(v.err.find("at most 20 characters, it has 500000"), std::string::npos);
  // A long raw data string encodes completely.
  const auto x = runEan128({"-x", "-f", "codes", "-b", "-"}, std::string(200000, '4') + "41\n");
  EXPECT_EQ(x.status, 0);
  // The hex digits are 100001 data bytes, and each 44 alone prints as "68 ", so a result cut short
  // by much falls below this bound.
  EXPECT_GT(x.out.size(), 100000u);
}

TEST(Command, AHugeAiIsNamedOnceAndShort) {
  const auto r = runEan128({"-f", "hri", "-b", "-"}, "(" + std::string(1'000'000, '4') + ")1\n");
  EXPECT_EQ(r.status, 1);
  // The whole of standard error is compared, so a second mention of the AI or its full million
  // digits would fail.
  EXPECT_EQ(r.err, "ean128: standard input, line 1: (44444444... (1000000 digits)): this AI is not in the catalogue\n");
}

TEST(Command, UsageErrorsExit2WithAHint) {
  // No arguments, an unknown option, an image format without an output file, and a batch together
  // with an argument.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--nope", "x"}, {"-f", "svg", "(10)A"}, {"-b", "-", "(10)A"}}) {
    const auto r = runEan128(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Try 'ean128 --help'"), std::string::npos);
  }
}

TEST(Command, MissingFilesExit2) {
  const auto batch = runEan128({"-b", "/nonexistent/labels.txt"});
  EXPECT_EQ(batch.status, 2);
  // rfind with position 0 tests for a prefix; the system's reason after the colon is left open.
  EXPECT_EQ(batch.err.rfind("ean128: cannot open /nonexistent/labels.txt: ", 0), 0u) << batch.err;
  const auto cat = runEan128({"-c", "/nonexistent/ais.txt", "(10)A"});
  EXPECT_EQ(cat.status, 2);
  EXPECT_NE(cat.err.find("/nonexistent/ais.txt"), std::string::npos);
  EXPECT_EQ(cat.out, "");
  // A directory can be opened like a file but not read, so this reaches the read error and not the
  // open error above.
  const auto dir = runEan128({"-b", "/"});
  EXPECT_EQ(dir.status, 2);
  EXPECT_NE(dir.err.find("cannot read /"), std::string::npos);
}

TEST(Command, ACatalogueOfOnesOwn) {
  clitest::TempDir dir;
  clitest::writeFile(dir / "mine.txt", "; mine\r\n99\tINTERNAL\t4\t1\t0\t0\r\n");
  const std::string cat = (dir / "mine.txt").string();
  const auto good = runEan128({"-c", cat, "-f", "hri", "(99)1234"});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, "(99)1234\n");
  // The given catalogue replaces the shipped one and does not add to it, so even AI 01 is unknown.
  const auto bad = runEan128({"-c", cat, "-f", "hri", "(01)09501101530003"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "ean128: argument 1: (01): AI 01 is not in the catalogue\n");
}

TEST(Command, HelpAndVersion) {
  const auto help = runEan128({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"--format", "--batch", "--hex", "--output", "--module", "--height", "--no-text",
                           "--latin1", "--catalogue", "%d", "Exit status", "\\("}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  const auto version = runEan128({"--version"});
  EXPECT_EQ(version.status, 0);
  // Compares the beginning only, so a new version number does not break the test.
  EXPECT_EQ(version.out.rfind("ean128 (Code EAN128) ", 0), 0u);
}

TEST(Command, TextOutputFileIsWrittenWhole) {
  clitest::TempDir dir;
  const std::string out = (dir / "codes.txt").string();
  // The second line fails, yet the file must still appear with an empty line in its place.
  const auto r = runEan128({"-f", "hri", "--lint=off", "-o", out, "-b", "-"}, "(10)1\n(10)\n(10)2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(clitest::readFile(out), "(10)1\n\n(10)2\n");
  // Nothing but the file itself is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // An output that cannot be written is reported, and nothing appears.
  const std::string nowhere = (dir / "missing" / "codes.txt").string();
  const auto w = runEan128({"-f", "codes", "-o", nowhere, "(10)1"});
  EXPECT_EQ(w.status, 1);
  EXPECT_NE(w.err.find("cannot write " + nowhere), std::string::npos);
}

TEST(Command, AFullStandardOutputIsAFailureNotASuccess) {
  // The device does not exist on every system; without it the test is skipped, not failed.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const auto r = clitest::runProgram(EAN128_CLI_PATH, {"-x", "41"}, "", "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos) << r.err;
}

TEST(Command, ImagePatternsNumberTheFilesByLine) {
  clitest::TempDir dir;
  const std::string pattern = (dir / "label-%d.svg").string();
  const auto r = runEan128({"-f", "svg", "--lint=off", "-o", pattern, "-b", "-"}, "(10)1\n(10)\n(10)2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "label-1.svg"));
  EXPECT_FALSE(std::filesystem::exists(dir / "label-2.svg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "label-3.svg"));
  EXPECT_NE(r.err.find("line 2: (10): the value is empty"), std::string::npos);
  // One argument, a plain name.
  const std::string one = (dir / "one.svg").string();
  // A single input needs no %d in the name.
  EXPECT_EQ(runEan128({"-f", "svg", "-o", one, "(01)09501101530003(10)1"}).status, 0);
  EXPECT_EQ(clitest::readFile(one).rfind("<?xml", 0), 0u);
}

}  // namespace
