// Bad input through the real window and dialog, offscreen: broken, huge or
// hostile "ais.txt" files opened by Add, lengths that no box can hold, and
// values and data strings far beyond a label's size. Each gives a defined
// result and leaves the window answering.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QRadioButton>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>

#include "catalogue/catalogue.h"
#include "encoder/ean128.h"
#include "platform/text_codec.h"
#include "tests/composition/add_flow.h"
#include "tests/support/codes.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string F = testsupport::kFnc1Text;
const std::string kGood = "01\tGTIN\t13\t1\t1\t0";
const std::string kGoodRow = "01   GTIN";
const std::string kGood2 = "10\tBATCH/LOT\t20\t0\t0\t1";
const std::string kGood2Row = "10   BATCH/LOT";
// Loading a file of a million lines may take a while under the sanitizers.
constexpr int kSlowGuardMs = 120000;

std::string noise(std::size_t size, unsigned seed, bool tabs) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    do b = static_cast<char>(random()); while (!tabs && b == '\t');
  }
  return bytes;
}

// The window's Add over a catalogue in <temp>/bin, the only place tried.
class BadInput : public testsupport::AddFlowTest {
 public:
  fs::path file() const { return bin_ / "ais.txt"; }
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }

 protected:
  void SetUp() override {
    AddFlowTest::SetUp();
    bin_ = fs::path(QFile::encodeName(dir_.path()).toStdString()) / "bin";
    fs::create_directories(bin_);
    composition::WindowServices services;
    services.cataloguePlaces = [this] { return std::vector<fs::path>{file()}; };
    window_ = std::make_unique<composition::FOean128>(std::move(services));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  static QStringList listRows(field_editor::FOchamp& d) {
    auto* list = d.findChild<QListWidget*>(QStringLiteral("COliste"));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  template <typename T>
  static T* in(field_editor::FOchamp& d, const char* name) {
    return d.findChild<T*>(QString::fromLatin1(name));
  }
  static void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }

  // On the not-listed row: AI, length, variable or fixed, check digit or
  // not, then the value pasted; Enter.
  void addTyped(const QString& ai, const QString& length, bool variable, bool checkDigit, const QString& value,
                int guardMs = 5000) {
    add(
        [&](field_editor::FOchamp& d) {
          QTest::keyClicks(in<QLineEdit>(d, "CoAI"), ai);
          QTest::keyClicks(in<QLineEdit>(d, "COlg"), length);
          if (variable) QTest::mouseClick(in<QRadioButton>(d, "Option2"), Qt::LeftButton);
          if (checkDigit) QTest::mouseClick(in<QCheckBox>(d, "Check1"), Qt::LeftButton);
          auto* box = in<QLineEdit>(d, "COvaleur");
          QTest::mouseClick(box, Qt::LeftButton);
          paste(box, value);
          ASSERT_EQ(box->text().size(), value.size());
          QTest::keyClick(box, Qt::Key_Return);
        },
        guardMs);
  }

  // Both boxes hold the same whole text, the symbol of `data`.
  void expectBoxesShowTheSymbolOf(const std::string& data) {
    const std::string symbol = encoder::ean128(data);
    EXPECT_EQ(windowControl<composition::BarBox>("label1")->codes(), symbol);
    EXPECT_EQ(windowControl<composition::CodeTextBox>("label5")->codes(), symbol);
  }

  // The window still answers: Escape out of the dialog, then a second Add
  // lists a typed field and shows its symbol.
  void expectTheWindowStillAnswers() {
    const QStringList before = rows();
    add([](field_editor::FOchamp& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(rows(), before);
    addTyped(QStringLiteral("10"), QStringLiteral("3"), false, false, QStringLiteral("ABC"));
    ASSERT_EQ(rows().size(), before.size() + 1);
    EXPECT_EQ(rows().back(), QStringLiteral("10ABC"));
    if (before.isEmpty()) expectBoxesShowTheSymbolOf(F + "10ABC");
  }

  fs::path bin_;
};

// ---- "ais.txt" that is broken, huge or not a file at all ----

struct BadFile {
  const char* name;
  std::function<void(BadInput&)> make;
  std::vector<std::string> rows;  // the catalogue rows below the not-listed row
  int rowCount = -1;              // when they are too many to list: their count,
  std::string lastRow = {};       // `rows` holding the first ones and this the last
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadCatalogueFile : public BadInput, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadCatalogueFile, GivesTheNotListedRowOrTheGoodLinesAndTheWindowGoesOn) {
  const BadFile& c = GetParam();
  c.make(*this);
  add(
      [&](field_editor::FOchamp& d) {
        const QStringList shown = listRows(d);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.front(), platform::toQString(catalogue::kNotListedRow));
        EXPECT_EQ(in<QListWidget>(d, "COliste")->currentRow(), 0);
        QStringList expected;
        for (const std::string& row : c.rows) expected << platform::toQString(row);
        if (c.rowCount >= 0) {
          EXPECT_EQ(shown.size(), c.rowCount + 1);
          EXPECT_EQ(shown.mid(1, expected.size()), expected);
          EXPECT_EQ(shown.back(), platform::toQString(c.lastRow));
        } else {
          EXPECT_EQ(shown.mid(1), expected);
        }
        QTest::keyClick(&d, Qt::Key_Escape);
      },
      kSlowGuardMs);
  EXPECT_TRUE(rows().isEmpty());
  expectTheWindowStillAnswers();
}

std::string lines(std::initializer_list<std::string> items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

std::string millionDataLines() {
  std::string text;
  text.reserve(20'000'000);
  for (int k = 0; k < 1'000'000; ++k) text += std::to_string(k) + "\tD\t1\t0\t0\t0\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadCatalogueFile,
    ::testing::Values(
        BadFile{"BinaryGarbageAroundGoodLines",
                [](BadInput& t) {
                  t.write(noise(70000, 1, false) + "\r\n" + kGood + "\r\n" + noise(70000, 2, false) + "\r\n" + kGood2 +
                          "\r\n" + noise(5000, 3, false));
                },
                {kGoodRow, kGood2Row}},
        BadFile{"BinaryGarbageWithTabs",
                [](BadInput& t) { t.write(noise(200000, 4, true)); },
                [] {
                  catalogue::Catalogue c;
                  catalogue::readCatalogue(noise(200000, 4, true), c);
                  return std::vector<std::string>(c.rows().begin() + 1, c.rows().end());
                }()},
        BadFile{"NulBytes",
                [](BadInput& t) { t.write("\0\0\0\r\n"s + kGood + "\r\n" + "2\0\t\0desc\t5\t0\t0\t1\r\n"s + "\0"s); },
                {kGoodRow, "2\0   \0desc"s}},
        BadFile{"ATenMegabyteLine",
                [](BadInput& t) { t.write(lines({kGood, std::string(10'000'000, 'x'), kGood2})); },
                {kGoodRow, kGood2Row}},
        BadFile{"ATenMegabyteSixthField",
                [](BadInput& t) { t.write(lines({kGood, "21\tSERIAL\t20\t0\t0\t" + std::string(10'000'000, '1')})); },
                {kGoodRow, "21   SERIAL"}},
        BadFile{"AMillionLines",
                [](BadInput& t) { t.write(millionDataLines()); },
                {"0    D", "1    D"},
                static_cast<int>(catalogue::kMaxRows) - 1,
                "32765D"},
        BadFile{"LengthsNoBoxCanHold",
                [](BadInput& t) {
                  t.write(lines({"11\tA\t1E400\t0\t0\t1", kGood, "12\tB\t-99999\t0\t0\t1", "13\tC\t99999999999\t0\t0\t1",
                                 "14\tD\t-1E400\t1\t0\t0"}));
                },
                {kGoodRow}},
        BadFile{"Unreadable",
                [](BadInput& t) {
                  t.write(lines({kGood}));
                  if (::geteuid() == 0) {
                    // Root reads whatever the permissions; this file fails at its first read.
                    fs::remove(t.file());
                    fs::create_symlink("/proc/self/mem", t.file());
                  } else {
                    fs::permissions(t.file(), fs::perms::none);
                  }
                },
                {}},
        BadFile{"ADirectory", [](BadInput& t) { fs::create_directories(t.file() / "inside"); }, {}},
        BadFile{"AFifo", [](BadInput& t) { ASSERT_EQ(::mkfifo(t.file().c_str(), 0600), 0); }, {}},
        BadFile{"Missing", [](BadInput&) {}, {}}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A row with a NUL in its AI lists a field that the encoder refuses: both
// boxes stay empty rather than show a symbol of something else.
TEST_F(BadInput, AFieldWithANulGivesEmptyBoxes) {
  write("2\0\t\0desc\t5\t0\t0\t1\r\n"s);
  add([](field_editor::FOchamp& d) {
    auto* list = in<QListWidget>(d, "COliste");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    auto* box = in<QLineEdit>(d, "COvaleur");
    ASSERT_EQ(d.focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("AB"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  ASSERT_EQ(rows(), QStringList{platform::toQString("2\0AB"s + F)});
  EXPECT_TRUE(windowControl<composition::BarBox>("label1")->codes().empty());
  EXPECT_TRUE(windowControl<composition::CodeTextBox>("label5")->codes().empty());
}

// ---- Lengths typed or pasted into the length box ----

struct TypedLength {
  const char* name;
  QString entered;
  bool pasted;
  QString kept;           // what the box holds: digits only
  std::int32_t maximum;   // the value box's maximum; 0 for none
};

void PrintTo(const TypedLength& c, std::ostream* os) { *os << c.name; }

class LengthBox : public BadInput, public ::testing::WithParamInterface<TypedLength> {};

TEST_P(LengthBox, KeepsItsDigitsAndAVariableFieldStillGoesIn) {
  const TypedLength& c = GetParam();
  add([&](field_editor::FOchamp& d) {
    QTest::keyClicks(in<QLineEdit>(d, "CoAI"), QStringLiteral("10"));
    auto* length = in<QLineEdit>(d, "COlg");
    if (c.pasted) {
      QTest::mouseClick(length, Qt::LeftButton);
      paste(length, c.entered);
    } else {
      QTest::keyClicks(length, c.entered);
    }
    EXPECT_EQ(length->text(), c.kept);
    EXPECT_EQ(d.valueMaximum(), c.maximum);
    QTest::mouseClick(in<QRadioButton>(d, "Option2"), Qt::LeftButton);
    auto* value = in<QLineEdit>(d, "COvaleur");
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::keyClicks(value, QStringLiteral("AB"));
    QTest::keyClick(value, Qt::Key_Return);
  });
  ASSERT_EQ(rows(), QStringList{platform::toQString("10AB" + F)});
  expectBoxesShowTheSymbolOf(F + "10AB");
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LengthBox,
    ::testing::Values(TypedLength{"Typed1E400", QStringLiteral("1E400"), false, QStringLiteral("1400"), 1400},
                      TypedLength{"TypedMinus99999", QStringLiteral("-99999"), false, QStringLiteral("99999"), 99999},
                      TypedLength{"Typed99999999999", QStringLiteral("99999999999"), false,
                                  QStringLiteral("99999999999"), INT_MAX},
                      TypedLength{"Pasted1E400", QStringLiteral("1E400"), true, QStringLiteral("1400"), 1400},
                      TypedLength{"PastedMinus99999", QStringLiteral("-99999"), true, QStringLiteral("99999"), 99999}),
    [](const ::testing::TestParamInfo<TypedLength>& info) { return std::string(info.param.name); });

// ---- Values and data strings far beyond a label's size ----

// The GS1 check digit, computed here apart from the program's own.
char checkDigitOf(const std::string& value) {
  long sum = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[value.size() - 1 - i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
    sum += i % 2 == 0 ? 3 * digit : digit;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string repeated(const std::string& unit, std::size_t size) {
  std::string text;
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

TEST_F(BadInput, AFortyThousandCharacterValueWithItsCheckDigit) {
  const std::string value = repeated("0123456789", 40000);
  const std::string field = "10" + value + checkDigitOf(value);
  // Variable without a maximum, and fixed at exactly 40,000: the digit is
  // the 40,001st character either way.
  addTyped(QStringLiteral("10"), QStringLiteral("0"), true, true, platform::toQString(value));
  addTyped(QStringLiteral("10"), QStringLiteral("40000"), false, true, platform::toQString(value));
  ASSERT_EQ(rows().size(), 2);
  EXPECT_EQ(platform::toCodes(rows()[0]), field);
  EXPECT_EQ(platform::toCodes(rows()[1]), field);
  expectBoxesShowTheSymbolOf(F + field + field);
}

TEST_F(BadInput, AHundredThousandCharacterDataStringIsShownAndCopiedWhole) {
  // Four fields, 99,999 characters, and the leading FNC1.
  std::string data = F;
  for (const std::size_t size : {24998u, 24998u, 24998u, 24997u}) {
    const std::string value = repeated("AB12345~x" + std::to_string(size), size);
    addTyped(QStringLiteral("10"), QStringLiteral("0"), true, false, platform::toQString(value));
    data += "10" + value;
  }
  ASSERT_EQ(data.size(), 100000u);
  ASSERT_EQ(rows().size(), 4);
  const std::string symbol = encoder::ean128(data);
  ASSERT_FALSE(symbol.empty());
  expectBoxesShowTheSymbolOf(data);

  QTest::mouseClick(windowControl<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_EQ(platform::toCodes(QApplication::clipboard()->text()), symbol);
  expectTheWindowStillAnswers();
}

}  // namespace
