// ean128 --read and --scan, and --format json, through the real executable:
// the forms of input, the formats, batches of good and broken lines, and
// round trips with encoding.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "tests/cli/command_runner.h"

namespace {

using clitest::runEan128;
using Json = nlohmann::json;

// (01)09501101530003(17)260131(10)ABC123 as the text format writes it.
const std::vector<int> kCodes = {210, 207, 33, 41, 82, 43, 33, 85, 32, 35, 49, 58,
                                 33, 63, 42, 205, 65, 66, 67, 49, 50, 51, 76, 211};
const std::string kHri = "(01)09501101530003(17)260131(10)ABC123";

std::string codesText(const std::vector<int>& codes) {
  std::string text;
  for (int c : codes) text += (text.empty() ? "" : " ") + std::to_string(c);
  return text;
}

std::string latin1(const std::vector<int>& codes) {
  std::string bytes;
  for (int c : codes) bytes += static_cast<char>(c);
  return bytes;
}

std::string utf8(const std::vector<int>& codes) {
  std::string text;
  for (int c : codes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(ReadCommand, EveryInputFormGivesTheSameHri) {
  const auto text = runEan128({"--read", utf8(kCodes)});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, kHri + "\n");
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(runEan128({"--read", "--latin1", latin1(kCodes)}).out, kHri + "\n");
  EXPECT_EQ(runEan128({"--read", "--codes-in", codesText(kCodes)}).out, kHri + "\n");
}

TEST(ReadCommand, OtherFormats) {
  const std::string codes = codesText(kCodes);
  EXPECT_EQ(runEan128({"-r", "--codes-in", "-f", "hex", codes}).out,
            "CF3031303935303131303135333030303331373236303133313130414243313233\n");
  EXPECT_EQ(runEan128({"-r", "--codes-in", "-f", "codes", codes}).out, codes + "\n");
  EXPECT_EQ(runEan128({"-r", "--codes-in", "-f", "text", codes}).out, utf8(kCodes) + "\n");
  EXPECT_EQ(runEan128({"-r", "--codes-in", "-f", "text", "--latin1", codes}).status, 2);
}

// The reader's own tests read every worked example of the encoder back;
// through the command, one is enough.
TEST(ReadCommand, AWorkedExampleReadsBackToItsDataString) {
  const auto r = runEan128({"--read", "--codes-in", "--format", "hex", "210 207 42 44 207 66 88 76 211"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "CF31303132CF33343536\n");
}

// SHIFT puts one character in the other code set, either way: GS1's
// element strings hold that character; hex keeps the encoder's own form.
TEST(ReadCommand, ShiftReadsTheOtherCodeSetsCharacter) {
  struct Row {
    std::string codes;
    std::string hri;
    std::string hex;
  };
  const Row rows[] = {
      // code set B, SHIFT, '3' of code set A before the check character
      {"209 207 48 49 48 57 53 48 49 49 48 49 53 51 48 48 48 203 51 79 211", "(01)09501101530003",
       "CF303130393530313130313533303030CB33"},
      {"209 207 49 48 65 203 33 124 211", "(10)A!", "CF313041CB21"},
      // code set A, SHIFT, 'a' of code set B
      {"208 207 49 48 65 203 97 95 211", "(10)Aa", "CF31304161"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.codes);
    const auto hri = runEan128({"--read", "--codes-in", "--lint=warn", row.codes});
    EXPECT_EQ(hri.status, 0) << hri.err;
    EXPECT_EQ(hri.out, row.hri + "\n");
    const auto json = runEan128({"--read", "--codes-in", "--lint=off", "-f", "json", row.codes});
    EXPECT_EQ(Json::parse(json.out)["hri"], row.hri);
    const auto hex = runEan128({"--read", "--codes-in", "-f", "hex", row.codes});
    EXPECT_EQ(hex.out, row.hex + "\n");
    // Encoded again, the data string reads as the same element strings.
    const auto again = runEan128({"--hex", "-f", "codes", row.hex});
    ASSERT_EQ(again.status, 0) << again.err;
    std::string codes = again.out.substr(0, again.out.size() - 1);
    EXPECT_EQ(runEan128({"--read", "--codes-in", "--lint=off", codes}).out, row.hri + "\n");
  }
}

TEST(ReadCommand, BatchOfGoodAndBrokenLines) {
  std::vector<int> wrongCheck = kCodes;
  wrongCheck[wrongCheck.size() - 2] = 'L' + 1;
  std::vector<int> noStop(kCodes.begin(), kCodes.end() - 1);
  const std::string batch = utf8(kCodes) + "\r\n" +          // good, CR LF
                            utf8(wrongCheck) + "\n" +        // wrong check character
                            utf8(noStop) + "\n" +            // no stop
                            "\n" +                           // empty
                            utf8({209, 65, 66, 67, 33, 211}) + "\n" +  // Code 128, not GS1-128
                            "A\xD1" "B\n" +                  // raw byte, not UTF-8
                            utf8(kCodes);                    // good, no final LF
  const auto r = runEan128({"--read", "--batch", "-"}, batch);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kHri + "\n\n\n\n\n\n" + kHri + "\n");
  EXPECT_EQ(r.err,
            "ean128: standard input, line 2: position 23: check character is 'M' (value 45), the symbols give 44\n"
            "ean128: standard input, line 3: no stop character: it ends with 'L'\n"
            "ean128: standard input, line 4: empty symbol string\n"
            "ean128: standard input, line 5: FNC1 missing at the start: this is Code 128, not GS1-128\n"
            "ean128: standard input, line 6: byte 2 is not UTF-8; raw 8-bit symbol strings need --latin1\n");
}

TEST(ReadCommand, CodesThatNoDataStringHolds) {
  // Start B, FNC4, 'A', check, stop: an extended character.
  const auto hex = runEan128({"--read", "--codes-in", "-f", "hex", "209 205 65 96 211"});
  EXPECT_EQ(hex.status, 1);
  EXPECT_EQ(hex.out, "\n");
  EXPECT_EQ(hex.err,
            "ean128: argument 1: position 2: FNC4 cannot be written in a data string; --format codes shows the symbol\n");
  const auto codes = runEan128({"--read", "--codes-in", "-f", "codes", "209 205 65 96 211"});
  EXPECT_EQ(codes.status, 0) << codes.err;
  EXPECT_EQ(codes.out, "209 205 65 96 211\n");
  const auto hri = runEan128({"--read", "--codes-in", "209 207 205 65 125 211"});
  EXPECT_EQ(hri.status, 1);
  EXPECT_EQ(hri.err, "ean128: argument 1: position 3: FNC4 has no place in GS1-128\n");
}

TEST(ReadCommand, Gs1ErrorsFailTheLineAndWarningsAreTold) {
  // (17)261331: month 13; the symbol itself is whole.
  const auto enc = runEan128({"-x", "-f", "codes", "CF3137323631333331"});
  ASSERT_EQ(enc.status, 0) << enc.err;
  const std::string symbol = linesOf(enc.out).at(0);
  const auto r = runEan128({"--read", "--codes-in", symbol});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n");
  EXPECT_NE(r.err.find("ean128: argument 1: (17)"), std::string::npos) << r.err;
  // The data string still reads: hex shows it.
  const auto hex = runEan128({"--read", "--codes-in", "-f", "hex", symbol});
  EXPECT_EQ(hex.status, 0);
  EXPECT_EQ(hex.out, "CF3137323631333331\n");
  // --lint relaxes the checks as for encoding.
  const auto warn = runEan128({"--read", "--codes-in", "--lint=warn", symbol});
  EXPECT_EQ(warn.status, 0);
  EXPECT_EQ(warn.out, "(17)261331\n");
  EXPECT_EQ(warn.err.rfind("ean128: argument 1: warning: (17) position 3: ", 0), 0u) << warn.err;
  const auto off = runEan128({"--scan", "--lint=off", "17261331"});
  EXPECT_EQ(off.status, 0);
  EXPECT_EQ(off.out, "(17)261331\n");
  EXPECT_EQ(off.err, "");
}

TEST(ReadCommand, JsonObjectsForReadAndForErrors) {
  const auto r = runEan128({"--read", "--format", "json", utf8(kCodes), "nonsense"});
  EXPECT_EQ(r.status, 1);
  const auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 2u);
  const Json good = Json::parse(lines[0]);
  EXPECT_EQ(good["input"], utf8(kCodes));
  EXPECT_EQ(good["hri"], kHri);
  EXPECT_EQ(good["data"], "CF3031303935303131303135333030303331373236303133313130414243313233");
  EXPECT_EQ(good["symbol"], utf8(kCodes));
  EXPECT_EQ(good["codes"], Json(kCodes));
  ASSERT_EQ(good["elements"].size(), 3u);
  EXPECT_EQ(good["elements"][0]["ai"], "01");
  EXPECT_EQ(good["elements"][0]["value"], "09501101530003");
  EXPECT_TRUE(good["elements"][0]["title"].is_string());
  EXPECT_FALSE(good["elements"][0]["title"].get<std::string>().empty());
  EXPECT_EQ(good["elements"][2]["value"], "ABC123");
  EXPECT_EQ(good["findings"], Json::array());
  const Json bad = Json::parse(lines[1]);
  EXPECT_EQ(bad["input"], "nonsense");
  EXPECT_EQ(bad["error"], "no start character: it begins with 'n'");
  EXPECT_EQ(r.err, "ean128: argument 2: no start character: it begins with 'n'\n");
}

// A batch reads each line into the buffers of the line before: each object
// holds its own element strings only.
TEST(ReadCommand, JsonBatchGivesEachLineItsOwnElements) {
  const std::vector<std::string> hris = {"(01)09501101530003", kHri, "(01)09501101530003(21)12345678901234567890",
                                         "(01)09501101530003(10)C"};
  const auto enc = runEan128({"--batch", "-"}, hris[0] + "\n" + hris[1] + "\n" + hris[2] + "\n" + hris[3] + "\n");
  ASSERT_EQ(enc.status, 0) << enc.err;
  const auto r = runEan128({"--read", "--batch", "-", "-f", "json"}, enc.out + "nonsense\n" + enc.out);
  EXPECT_EQ(r.status, 1);
  const auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Json object = Json::parse(lines[k]);
    if (k == 4) {
      EXPECT_FALSE(object.contains("elements"));
      continue;
    }
    const std::string& expected = hris[k < 4 ? k : k - 5];
    EXPECT_EQ(object["hri"], expected) << k;
    std::string fromElements;
    for (const Json& element : object["elements"]) {
      fromElements += "(" + element["ai"].get<std::string>() + ")" + element["value"].get<std::string>();
    }
    EXPECT_EQ(fromElements, expected) << k;
  }
}

TEST(ReadCommand, JsonKeepsTheFindingsOfAWholeSymbol) {
  const auto enc = runEan128({"-x", "-f", "codes", "CF3137323631333331"});
  const auto r = runEan128({"--read", "--codes-in", "-f", "json", linesOf(enc.out).at(0)});
  EXPECT_EQ(r.status, 1);
  const Json object = Json::parse(linesOf(r.out).at(0));
  ASSERT_GE(object["findings"].size(), 1u);
  EXPECT_EQ(object["findings"][0]["ai"], "17");
  EXPECT_GT(object["findings"][0]["position"].get<int>(), 0);
  EXPECT_TRUE(object["findings"][0]["reason"].is_string());
  EXPECT_EQ(object["findings"][0]["warning"], false);
}

TEST(ReadCommand, JsonForEncoding) {
  const auto r = runEan128({"--format", "json", "--add-check-digits", "(01)0950110153000(10)A\\(1\\)", "(01)1"});
  EXPECT_EQ(r.status, 1);
  const auto lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 2u);
  const Json good = Json::parse(lines[0]);
  EXPECT_EQ(good["input"], "(01)0950110153000(10)A\\(1\\)");
  EXPECT_EQ(good["hri"], "(01)09501101530003(10)A\\(1\\)");
  EXPECT_EQ(good["data"], "CF30313039353031313031353330303033313041283129");
  EXPECT_EQ(good["codes"].front(), 210);
  EXPECT_EQ(good["codes"].back(), 211);
  ASSERT_EQ(good["elements"].size(), 2u);
  EXPECT_EQ(good["elements"][1]["value"], "A(1)");
  const Json bad = Json::parse(lines[1]);
  EXPECT_EQ(bad["input"], "(01)1");
  EXPECT_TRUE(bad["error"].is_string());
  // The findings that --lint lets through.
  const auto warned = runEan128({"--format", "json", "--lint=warn", "(01)09501101530003(17)261331"});
  EXPECT_EQ(warned.status, 0);
  const Json findings = Json::parse(linesOf(warned.out).at(0))["findings"];
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0]["ai"], "17");
  EXPECT_EQ(findings[0]["position"], 3);
  const auto off = runEan128({"--format", "json", "--lint=off", "(01)09501101530003(17)261331"});
  EXPECT_EQ(Json::parse(linesOf(off.out).at(0))["findings"], Json::array());
  // Raw data as --hex takes it: the elements are there when it starts with FNC1.
  const auto hex = runEan128({"--hex", "--format", "json", "CF3130414243", "414243", "CF3130283129"});
  const auto hexLines = linesOf(hex.out);
  ASSERT_EQ(hexLines.size(), 3u);
  EXPECT_EQ(Json::parse(hexLines[0])["hri"], "(10)ABC");
  EXPECT_EQ(Json::parse(hexLines[2])["hri"], "(10)\\(1\\)");
  EXPECT_EQ(Json::parse(hexLines[1])["hri"], nullptr);
  EXPECT_EQ(Json::parse(hexLines[1])["codes"], Json({209, 65, 66, 67, 33, 211}));
}

// Every text is written so that the JSON parser gives back its bytes:
// quotes, backslashes and control characters escaped, and bytes that are
// not UTF-8 both as U+FFFD in the text and exactly in "<field>_hex".
TEST(JsonLines, KeepEveryInputFaithful) {
  const std::string awkward = "(10)\"q\\\t\x01\x7f\u00e9";  // " \ TAB 01 DEL and an é in UTF-8
  const auto escaped = runEan128({"--format", "json", awkward});
  const Json object = Json::parse(linesOf(escaped.out).at(0));
  EXPECT_EQ(object["input"], awkward);
  EXPECT_FALSE(object.contains("input_hex"));
  // A symbol whose characters include " and \ reads back as the text format writes it.
  const std::string quoted = "(10)A\"B\\\\C";
  const auto symbolJson = runEan128({"--lint=off", "--format", "json", quoted});
  const auto symbolText = runEan128({"--lint=off", "--format", "text", quoted});
  EXPECT_EQ(Json::parse(linesOf(symbolJson.out).at(0))["symbol"], linesOf(symbolText.out).at(0));
  EXPECT_NE(linesOf(symbolText.out).at(0).find_first_of("\"\\"), std::string::npos);

  const auto bytes = runEan128({"--format", "json", "-b", "-"}, "(10)A\xfe\n(10)A\xff\n");
  const auto lines = linesOf(bytes.out);
  ASSERT_EQ(lines.size(), 2u);
  const Json fe = Json::parse(lines[0]);
  const Json ff = Json::parse(lines[1]);
  EXPECT_EQ(fe["input"], "(10)A\uFFFD");
  EXPECT_EQ(fe["input_hex"], "2831302941FE");
  EXPECT_EQ(ff["input_hex"], "2831302941FF");
  EXPECT_TRUE(fe["error"].is_string());

  // Well-formed UTF-8 only: overlong forms, surrogates, code points past
  // U+10FFFF and cut sequences are bytes to keep.
  const struct {
    std::string input;
    bool utf8;
  } kForms[] = {{"\xc3\xa9", true},          {"\xf0\x9f\x98\x80", true},  {"\xef\xbf\xbd", true},
                {"\xc0\x80", false},         {"\xed\xa0\x80", false},      {"\xf4\x90\x80\x80", false},
                {"\xe2\x82", false},         {"\x80", false},                {"\xf8\x88\x80\x80\x80", false}};
  for (const auto& form : kForms) {
    const auto r = runEan128({"--format", "json", "-b", "-"}, "(10)" + form.input + "\n");
    const Json o = Json::parse(linesOf(r.out).at(0));
    EXPECT_EQ(o.contains("input_hex"), !form.utf8) << o.dump();
    if (form.utf8) {
      EXPECT_EQ(o["input"], "(10)" + form.input);
    }
  }

  // Scanner data that no GS1 data holds, in its error object.
  const auto scan = runEan128({"--scan", "-f", "json", "-b", "-"}, "]C110A\xcb\n");
  EXPECT_EQ(scan.status, 1);
  const Json scanned = Json::parse(linesOf(scan.out).at(0));
  EXPECT_EQ(scanned["input_hex"], "5D4331313041CB");
  EXPECT_TRUE(scanned["error"].is_string());
}

TEST(ScanCommand, ScannerDataToHri) {
  const auto r = runEan128({"--scan", "--gs-text", "<GS>", "]C10109501101530003\x1D" "10ABC123",
                            "]C1010950110153000317260131\\x1D10ABC123", "0109501101530003<GS>10ABC123", "]C0ABC"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "(01)09501101530003(10)ABC123\n(01)09501101530003(17)260131(10)ABC123\n"
                   "(01)09501101530003(10)ABC123\n\n");
  EXPECT_EQ(r.err, "ean128: argument 4: symbology identifier ]C0: Code 128 without FNC1, not GS1-128\n");
  const auto json = runEan128({"--scan", "-f", "json", "]C110ABC"});
  const Json object = Json::parse(linesOf(json.out).at(0));
  EXPECT_EQ(object["hri"], "(10)ABC");
  EXPECT_EQ(object["data"], "CF3130414243");
  EXPECT_EQ(object["symbol"], nullptr);
}

TEST(ScanCommand, SeparatorsAsGs1sEngineTakesThem) {
  // "<GS>" is four characters of GS1's set: a value may hold them.
  const auto data = runEan128({"--scan", "]C1010950110153000310A<GS>21B"});
  EXPECT_EQ(data.status, 0) << data.err;
  EXPECT_EQ(data.out, "(01)09501101530003(10)A<GS>21B\n");
  const auto named = runEan128({"--scan", "--gs-text", "<GS>", "]C1010950110153000310A<GS>21B"});
  EXPECT_EQ(named.out, "(01)09501101530003(10)A(21)B\n");
  // A separator at the end is told and left out; one before any data is refused.
  const auto trailing = runEan128({"--scan", "]C1010950110153000310ABC\x1D", "]J1\x1D" "0109501101530003"});
  EXPECT_EQ(trailing.status, 1);
  EXPECT_EQ(trailing.out, "(01)09501101530003(10)ABC\n\n");
  EXPECT_EQ(trailing.err,
            "ean128: argument 1: warning: character 25: the scanner data ends with a separator; it is left out\n"
            "ean128: argument 2: byte 4: a separator before any element string\n");
}

// --- Round trips ------------------------------------------------------------

// Element strings valid under GS1's checks: a GTIN, then some of lot, dates,
// serial, net weight and count in a random order, values drawn at random.
std::vector<std::string> randomElementStrings(int count) {
  std::mt19937 random(20261223);
  const std::string lotCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-./_";
  auto digits = [&](int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  auto alnum = [&](int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += lotCharacters[random() % lotCharacters.size()];
    return text;
  };
  auto date = [&] {
    const int month = 1 + static_cast<int>(random() % 12);
    const int day = 1 + static_cast<int>(random() % 28);
    return digits(2) + (month < 10 ? "0" : "") + std::to_string(month) + (day < 10 ? "0" : "") + std::to_string(day);
  };
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> others = {"(10)" + alnum(1 + random() % 20), "(17)" + date(), "(11)" + date(),
                                       "(21)" + alnum(1 + random() % 20), "(3103)" + digits(6),
                                       "(30)" + digits(1 + random() % 8)};
    std::shuffle(others.begin(), others.end(), random);
    std::string line = "(01)0" + digits(12);  // the command appends the check digit
    const std::size_t take = random() % (others.size() + 1);
    for (std::size_t k = 0; k < take; ++k) line += others[k];
    lines.push_back(line);
  }
  return lines;
}

TEST(RoundTrip, EncodeThenReadGivesTheSameHri) {
  std::string batch;
  for (const std::string& line : randomElementStrings(400)) batch += line + "\n";
  // Symbols longer than GS1-128 allows read back too: encoded unchecked.
  const auto hri = runEan128({"-f", "hri", "--lint=off", "-b", "-"}, batch);
  ASSERT_EQ(hri.status, 0) << hri.err;
  const auto text = runEan128({"--lint=off", "-b", "-"}, batch);
  ASSERT_EQ(text.status, 0) << text.err;
  const auto read = runEan128({"--read", "-b", "-"}, text.out);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(read.out, hri.out);
  // And as the same objects in json.
  const auto json = runEan128({"--read", "-f", "json", "-b", "-"}, text.out);
  const auto hriLines = linesOf(hri.out);
  const auto jsonLines = linesOf(json.out);
  ASSERT_EQ(jsonLines.size(), hriLines.size());
  for (std::size_t k = 0; k < jsonLines.size(); ++k) EXPECT_EQ(Json::parse(jsonLines[k])["hri"], hriLines[k]);
}

TEST(RoundTrip, HexThenReadGivesTheSameBytes) {
  std::mt19937 random(1223);
  std::string alphabet = "0123456789012345678901234567890123456789";
  for (int c = 32; c <= 126; ++c) alphabet += static_cast<char>(c);
  alphabet += std::string(8, '\xCF');
  std::string batch;
  for (int i = 0; i < 500; ++i) {
    std::string hex;
    for (int n = 1 + static_cast<int>(random() % 60); n > 0; --n) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      const auto c = static_cast<unsigned char>(alphabet[random() % alphabet.size()]);
      hex += kDigits[c >> 4];
      hex += kDigits[c & 15];
    }
    batch += hex + "\n";
  }
  const auto text = runEan128({"--hex", "-b", "-"}, batch);
  ASSERT_EQ(text.status, 0) << text.err;
  const auto read = runEan128({"--read", "--format", "hex", "-b", "-"}, text.out);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, batch);
  // The same through the codes form.
  const auto codes = runEan128({"--hex", "-f", "codes", "-b", "-"}, batch);
  EXPECT_EQ(runEan128({"--read", "--codes-in", "--format", "hex", "-b", "-"}, codes.out).out, batch);
}

// The reading examples of --help: shown there as they run.
TEST(ReadCommand, HelpShowsRealExamples) {
  const auto help = runEan128({"--help"}).out;
  struct Example {
    std::string shown;  // the lines of --help
    std::vector<std::string> args;
    std::string answer;  // standard output and error
  };
  const Example examples[] = {
      {"  $ ean128 --read '" + utf8(kCodes) + "'\n  " + kHri + "\n", {"--read", utf8(kCodes)}, kHri + "\n"},
      {"  $ ean128 --read --codes-in --format hex '209 65 66 204 207 44 205 51 87 211'\n  4142CF313233\n",
       {"--read", "--codes-in", "--format", "hex", "209 65 66 204 207 44 205 51 87 211"},
       "4142CF313233\n"},
      {"  $ ean128 --read --codes-in '209 207 49 48 65 66 67 49 50 51 76 211'\n"
       "  ean128: argument 1: position 11: check character is 'L' (value 44), the\n"
       "  symbols give 101\n",
       {"--read", "--codes-in", "209 207 49 48 65 66 67 49 50 51 76 211"},
       "\nean128: argument 1: position 11: check character is 'L' (value 44), the symbols give 101\n"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.shown);
    EXPECT_NE(help.find(e.shown), std::string::npos);
    const auto r = runEan128(e.args);
    EXPECT_EQ(r.out + r.err, e.answer);
  }
  EXPECT_NE(help.find("  $ zbarimg --raw label.png | ean128 --scan --batch -\n"), std::string::npos);
}

}  // namespace

namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// One line with an FNC1 in every place: its findings are told up to 20,
// then how many more, in messages and in JSON.
TEST(Findings, OneInputTellsTheFirstTwentyAndHowManyMore) {
  std::string gs;
  for (int k = 0; k < 45; ++k) gs += "<GS>";
  std::string fnc1s;
  for (int k = 0; k < 45; ++k) fnc1s += "CF";
  const std::string stray = "an FNC1 where no element string ends";
  struct Row {
    std::vector<std::string> args;
    int status;
    std::size_t told;      // findings in the messages
    std::string more;      // what follows them
    std::size_t lines;     // lines of standard error
  };
  const Row rows[] = {
      // Scanned: 43 stray FNC1, one at the end, (10) without its key, and
      // the trailing separator left out, a warning on a line of its own: 46
      // in all, 45 errors. In hex: 44 stray FNC1, one at the end, (10) alone.
      {{"--scan", "--gs-text", "<GS>", "]C110A" + gs}, 1, 20, "; and 25 more\n", 2},
      {{"--scan", "--gs-text", "<GS>", "--lint=warn", "]C110A" + gs}, 0, 20, ": and 26 more warnings\n", 21},
      {{"--hex", "--lint=error", "CF313041" + fnc1s}, 1, 20, "; and 26 more\n", 1},
      {{"--scan", "--gs-text", "<GS>", "-f", "json", "]C110A" + gs}, 1, 20, "; and 25 more\n", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = runEan128(row.args);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(count(r.err, stray), row.told);
    EXPECT_EQ(count(r.err, "\n"), row.lines);
    EXPECT_TRUE(r.err.size() > row.more.size() && r.err.substr(r.err.size() - row.more.size()) == row.more) << r.err;
  }
  const auto json = runEan128({"--scan", "--gs-text", "<GS>", "--lint=warn", "-f", "json", "]C110A" + gs});
  ASSERT_EQ(json.status, 0) << json.err;
  const Json object = Json::parse(json.out);
  EXPECT_EQ(object["findings"].size(), 20u);
  EXPECT_EQ(object["findings_count"], 46);
  // A few are all told.
  const auto few = runEan128({"--scan", "--gs-text", "<GS>", "--lint=warn", "-f", "json", "]C110A<GS><GS>"});
  EXPECT_EQ(Json::parse(few.out)["findings_count"], 3);
  EXPECT_EQ(Json::parse(few.out)["findings"].size(), 3u);
  EXPECT_EQ(count(few.err, "\n"), 3u);
}

}  // namespace
