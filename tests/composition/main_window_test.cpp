// FOean128 under Qt's offscreen platform: layout, start state, the
// commands and the keyboard, with recorders for clipboard and browser.

#include "composition/main_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

#include "composition/field_check.h"
#include "composition/field_list.h"
#include "composition/publisher_pages.h"
#include "gs1/check.h"
#include "encoder/ean128.h"
#include "platform/fonts.h"
#include "platform/text_codec.h"
#include "platform/twips.h"
#include "tests/composition/window_fixture.h"
#include "tests/support/bar_decode.h"
#include "tests/support/codes.h"

using testsupport::kFnc1Text;
using windowtest::Platform;
using windowtest::Window;

namespace {

// The marker as a string, for building rows and expected data with +.
const std::string F = kFnc1Text;

// Expected places are written in twips, 1440 to the inch, and converted at the widget's own
// resolution, so the tests hold on screens of other densities. At 96 dpi 15 twips make a pixel:
// left 240 is 16 and width 3135 is 209.
QRect twips(QWidget* w, int left, int top, int width, int height) {
  return platform::twipsRect(left, top, width, height, w->logicalDpiX(), w->logicalDpiY());
}

// Works out what both boxes must show without asking the window: FNC1, the rows joined, and one
// final marker (code 207) taken off. With rows {"", ""} only the opening FNC1 is there, it goes as
// the final marker, and the encoder gets the empty string.
std::string expectedSymbol(const std::vector<std::string>& rows) {
  std::string data = F;
  for (const auto& row : rows) data += row;
  if (!data.empty() && static_cast<unsigned char>(data.back()) == 207) data.pop_back();
  return rows.empty() ? std::string() : encoder::ean128(data);
}

class MainWindow : public ::testing::Test {
 protected:
  Platform platform;
  Window window{platform.services()};

  // Both boxes hold the same codes at all times; they differ in font, not in content.
  void expectBoxesShow(const std::string& symbol) {
    EXPECT_EQ(window.barBox()->codes(), symbol);
    EXPECT_EQ(window.textBox()->codes(), symbol);
  }
  // Reads the rows back as the list view shows them, turned from QString to codes, and not from
  // the FieldList behind it.
  std::vector<std::string> listRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < window.rowCount(); ++i) rows.push_back(platform::toCodes(window.rowText(i)));
    return rows;
  }
  // Compares the view and the FieldList with the same rows, so that a change which reaches one and
  // not the other fails.
  void expectListHolds(const std::vector<std::string>& rows) {
    EXPECT_EQ(listRows(), rows);
    EXPECT_EQ(window->fieldList().rows(), rows);
  }
};

// One control as the window must have it: object name, class name and caption, then its place in
// twips. name is the key by which the tests look the control up.
struct ControlRow {
  const char* name;
  const char* kind;
  const char* caption;  // UTF-8; null for boxes
  int left, top, width, height;
};

// A null caption means that the text is not compared. That covers the list and the two boxes, and
// also the credits Label7 and Label12, which another test requires to be non-empty.
const ControlRow kControls[] = {
    {"COliste", "QListView", nullptr, 240, 120, 3135, 1200},
    {"Label4", "QLabel", "Voici la chaine de code / Here is the code string :", 5520, 120, 3975, 255},
    {"BTajouter", "QPushButton", "&Ajouter / Add", 3600, 240, 1575, 375},
    {"label5", "composition::CodeTextBox", nullptr, 5520, 480, 5295, 375},
    {"BTretirer", "QPushButton", "&Retirer / Remove", 3600, 840, 1575, 375},
    {"Command2", "QPushButton", "&Copier / Copy", 10560, 1200, 1335, 375},
    {"Label3", "QLabel", "Voici le résultat / Here is the result :", 240, 1440, 3135, 255},
    {"label1", "composition::BarBox", nullptr, 240, 1800, 11655, 2895},
    {"Command1", "QPushButton", "&Fermer / Close", 240, 4800, 1215, 375},
    {"Label7", "QLabel", nullptr, 6720, 4800, 2895, 255},
    {"Label6", "QLabel", "Velmorask (Français)", 9960, 4800, 1935, 255},
    {"Label12", "QLabel", nullptr, 6720, 5160, 2895, 195},
    {"Label8", "QLabel", "Velmorask (English)", 9840, 5160, 1935, 255},
};

}  // namespace

TEST_F(MainWindow, IsAFixedWindowWithMinimizeAndCloseButNoMaximize) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Code EAN128"));
  EXPECT_TRUE(window->isWindow());
  // At 96 dpi the client area is 12090 / 15 = 806 by 5445 / 15 = 363 pixels.
  const QSize client(platform::twipsToPixels(12090, window->logicalDpiX()),
                     platform::twipsToPixels(5445, window->logicalDpiY()));
  EXPECT_EQ(window->size(), client);
  EXPECT_EQ(window->minimumSize(), client);
  EXPECT_EQ(window->maximumSize(), client);
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  // With minimum and maximum both equal to the size, Qt clamps this resize and the window stays as
  // it was.
  window->resize(client * 2);
  EXPECT_EQ(window->size(), client);
}

TEST_F(MainWindow, EveryControlHasItsKindCaptionAndPlace) {
  for (const ControlRow& row : kControls) {
    QWidget* control = window.control<QWidget>(row.name);
    ASSERT_NE(control, nullptr) << row.name;
    // className() includes the namespace, so the kinds in the table are spelled with it; the macro
    // compares the characters of the two C strings, not their addresses.
    EXPECT_STREQ(control->metaObject()->className(), row.kind) << row.name;
    EXPECT_EQ(control->geometry(), twips(&*window, row.left, row.top, row.width, row.height)) << row.name;
    if (row.caption == nullptr) continue;
    const QString caption = QString::fromUtf8(row.caption);
    // Labels and buttons both have a Qt property named text, so one line reads either without a
    // cast.
    const QString shown = control->property("text").toString();
    EXPECT_EQ(shown, caption) << row.name;
  }
}

TEST_F(MainWindow, EveryCaptionFitsItsBox) {
  for (const char* name : {"Label3", "Label4", "Label6", "Label7", "Label8", "Label12"}) {
    auto* label = window.control<QLabel>(name);
    // TextShowMnemonic measures the caption as it is drawn, with the ampersand of an access key
    // left out.
    const QSize needed = QFontMetrics(label->font()).size(Qt::TextShowMnemonic, label->text());
    EXPECT_LE(needed.width(), label->contentsRect().width()) << name;
    EXPECT_LE(needed.height(), label->contentsRect().height()) << name;
  }
  for (const char* name : {"BTajouter", "BTretirer", "Command2", "Command1"}) {
    QPushButton* button = window.button(name);
    const QSize needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    // Strictly less than the button, whose frame needs some room too; the labels above may fill
    // their contents rectangle exactly.
    EXPECT_LT(needed.width(), button->width()) << name;
    EXPECT_LT(needed.height(), button->height()) << name;
  }
  // The window's font is the platform's, at most its size.
  EXPECT_EQ(window->font().family(), QApplication::font().family());
  EXPECT_LE(window->font().pointSizeF(), QApplication::font().pointSizeF());
}

TEST(CaptionFit, ShrinksInQuarterPointsOnlyAsFarAsNeeded) {
  QFont font = QApplication::font();
  font.setPointSizeF(12);
  const QString caption = QStringLiteral("&Fermer / Close");
  // The width at the starting size; the cases below offer more than this, two thirds of it, and
  // next to nothing.
  const int wide = QFontMetrics(font).size(Qt::TextShowMnemonic, caption).width();
  // Room enough: unchanged.
  EXPECT_EQ(platform::fittingFont(font, {{caption, QSize(wide + 10, 100)}}).pointSizeF(), 12.0);
  // Less room: smaller, fitting, and a quarter point more would not fit.
  const QFont fitted = platform::fittingFont(font, {{caption, QSize(wide * 2 / 3, 100)}});
  EXPECT_LT(fitted.pointSizeF(), 12.0);
  // The metrics are in fractions of a pixel while the room is whole pixels, hence the one pixel of
  // tolerance.
  EXPECT_LE(QFontMetricsF(fitted).size(Qt::TextShowMnemonic, caption).width(), wide * 2 / 3 + 1);
  QFont larger = fitted;
  larger.setPointSizeF(fitted.pointSizeF() + 0.25);
  EXPECT_GT(std::ceil(QFontMetricsF(larger).size(Qt::TextShowMnemonic, caption).width()), wide * 2 / 3);
  // No room at all: stops at the floor.
  EXPECT_EQ(platform::fittingFont(font, {{caption, QSize(1, 1)}}, 7).pointSizeF(), 7.0);
}

// Compares fittingFont with the slow method written out: step down by a quarter point and measure
// each time. The loops vary start size, hinting, room and the fonts handed in as already loaded,
// because a shortcut that estimates by scaling could go wrong in any of these.
TEST(CaptionFit, FindsTheSizeThatMeasuringEveryQuarterPointFinds) {
  // Sizes that scaling rules out go unmeasured; the answer must not change,
  // with advances in fractions of a pixel or rounded to whole ones.
  const QStringList captions = {QStringLiteral("Voici la chaine de code / Here is the code string :"),
                                QStringLiteral("&Retirer / Remove"), QStringLiteral("Velmorask (Fran\u00E7ais)")};
  for (auto [start, hinting] : {std::pair{9.0, QFont::PreferDefaultHinting}, std::pair{9.75, QFont::PreferDefaultHinting},
                                 std::pair{12.0, QFont::PreferFullHinting}, std::pair{9.0, QFont::PreferNoHinting}}) {
    QFont font = QApplication::font();
    font.setPointSizeF(start);
    font.setHintingPreference(hinting);
    const QFontMetricsF metrics(font);
    for (int percent : {99, 96, 93, 90, 85, 80, 70, 55}) {
      QList<platform::CaptionBox> boxes;
      for (const QString& caption : captions) {
        const QSizeF needed = metrics.size(Qt::TextShowMnemonic, caption);
        // Just the width is squeezed; the height is what the starting size needs, so it fits from
        // the first step. At 100 percent nothing would shrink, hence percentages below that.
        boxes.append({caption, QSize(qCeil(needed.width() * percent / 100), qCeil(needed.height()))});
      }
      // The reference answer. From 9 points down to the floor of 6 the scan takes at most 12
      // steps; if nothing fits, it stops at the last size that is not below the floor.
      QFont scanned = font;
      // Every caption has to fit its own box, with widths and heights rounded up to whole pixels
      // before they are compared.
      const auto allFit = [&] {
        const QFontMetricsF at(scanned);
        for (const platform::CaptionBox& box : boxes) {
          const QSizeF needed = at.size(Qt::TextShowMnemonic, box.caption);
          if (qCeil(needed.width()) > box.room.width() || qCeil(needed.height()) > box.room.height()) return false;
        }
        return true;
      };
      while (!allFit() && scanned.pointSizeF() - 0.25 >= 6) scanned.setPointSizeF(scanned.pointSizeF() - 0.25);
      // Measured at other sizes first, above and below the answer; a bold
      // font is not the same font and tells nothing.
      QFont smaller = font, smallest = font, bold = font;
      smaller.setPointSizeF(start - 1.5);
      smallest.setPointSizeF(start - 3);
      bold.setBold(true);
      // None, two smaller sizes, a bold one that must be ignored beside a useful one, and the
      // starting font itself. Each set has to lead to the same size as the scan.
      const std::vector<QList<QFont>> loadedSets = {{}, {smaller, smallest}, {bold, smaller}, {smallest, font}};
      for (const QList<QFont>& loaded : loadedSets) {
        EXPECT_EQ(platform::fittingFont(font, boxes, 6, loaded).pointSizeF(), scanned.pointSizeF())
            << start << " pt, hinting " << hinting << ", " << percent << "%, " << loaded.size() << " loaded";
      }
    }
  }
}

TEST_F(MainWindow, CreditsStandRightAlignedFrenchAboveEnglishLeftOfTheirLinks) {
  auto* french = window.control<QLabel>("Label7");
  auto* english = window.control<QLabel>("Label12");
  EXPECT_FALSE(french->text().isEmpty());
  EXPECT_FALSE(english->text().isEmpty());
  EXPECT_LT(french->y(), english->y());
  EXPECT_TRUE(french->alignment() & Qt::AlignRight);
  EXPECT_TRUE(english->alignment() & Qt::AlignRight);
  // QRect::right() is the last pixel inside, so a strict comparison allows the label and its link
  // to touch but not to overlap. In twips Label7 ends at 6720 + 2895 = 9615 and Label6 starts at
  // 9960.
  EXPECT_LT(french->geometry().right(), window.control<QLabel>("Label6")->x());
  EXPECT_LT(english->geometry().right(), window.control<QLabel>("Label8")->x());
}

TEST_F(MainWindow, StartsEmptyWithTheFocusOnCopy) {
  EXPECT_EQ(window.rowCount(), 0);
  EXPECT_EQ(window->fieldList().rowCount(), 0);
  EXPECT_TRUE(window.selectedRows().isEmpty());
  expectBoxesShow("");
  // The first check asks which control the window remembers, the second where key presses go now;
  // they agree once the window is active.
  EXPECT_EQ(window->focusWidget(), window.button("Command2"));
  EXPECT_EQ(QApplication::focusWidget(), window.button("Command2"));
}

TEST_F(MainWindow, TabGoesThroughTheControlsInTabIndexOrder) {
  // Starts after Copy, which has the focus at first, so the ring begins at label1 and the seventh
  // Tab comes back to Copy.
  const char* const order[] = {"label1", "Command1", "label5", "COliste", "BTajouter", "BTretirer", "Command2"};
  for (const char* name : order) {
    // Sent to whichever control has the focus now, so that each step starts where the last one
    // ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
  }
  // Labels stay out of the ring, and clicking one does not take the focus from a control.
  for (const char* name : {"Label3", "Label4", "Label6", "Label7", "Label8", "Label12"}) {
    EXPECT_EQ(window.control<QLabel>(name)->focusPolicy(), Qt::NoFocus) << name;
  }
}

// With neither flag set, Enter is left to the control that has the focus; the tests of Enter and
// Escape further down count on it.
TEST_F(MainWindow, NoButtonIsTheDefaultOrAutoDefault) {
  for (const char* name : {"BTajouter", "BTretirer", "Command2", "Command1"}) {
    EXPECT_FALSE(window.button(name)->isDefault()) << name;
    EXPECT_FALSE(window.button(name)->autoDefault()) << name;
  }
}

TEST_F(MainWindow, Label1DrawsInTheBarcodeFontOnOneLineThatScrollsSideways) {
  composition::BarBox* bars = window.barBox();
  EXPECT_EQ(bars->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_NE(bars->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // QFontInfo tells which font is really used, while font() just repeats the request. If the
  // barcode font were not loaded, the family would differ here.
  EXPECT_EQ(QFontInfo(bars->font()).family(), QString::fromLatin1(platform::kBarcodeFamily));
  EXPECT_EQ(bars->font().pointSizeF(), 96.0);
  EXPECT_FALSE(bars->font().bold() || bars->font().italic() || bars->font().underline());
  EXPECT_EQ(window.textBox()->font().family(), window->font().family());

  // One line, as wide as the symbol: the scroll range covers it all.
  window.addRows({"10" + std::string(400, 'A')});
  // Measured for the box itself, so that the widths follow its resolution and can be set against
  // its scroll range.
  const QFontMetricsF metrics(bars->font(), bars);
  const qreal lineWidth = metrics.horizontalAdvance(bars->text());
  QScrollBar* bar = bars->horizontalScrollBar();
  // The maximum of the scroll bar plus the visible width is the width of the whole content: the
  // line and 8 pixels more, give or take 2 for rounding.
  EXPECT_NEAR(bar->maximum() + bars->viewport()->width(), lineWidth + 8, 2);
  // Rows of bars from the top of the line: the last character sits level with the first.
  EXPECT_EQ(bars->characterRect(bars->codes().size() - 1).top(), bars->characterRect(0).top());
}

// Typing, deleting, pasting and cutting change neither box.
TEST_F(MainWindow, TheResultBoxesAreReadOnly) {
  window.addRows({"10ABC"});
  const std::string symbol = expectedSymbol({"10ABC"});
  // Without text on the clipboard, Ctrl+V would change nothing even in a box that can be edited.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  for (QWidget* box : {static_cast<QWidget*>(window.barBox()), static_cast<QWidget*>(window.textBox())}) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("xyz 12"));
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) QTest::keyClick(box, key);
    // With everything selected, a paste, cut or delete that got through would replace or clear the
    // whole symbol and could not go unnoticed.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    expectBoxesShow(symbol);
  }
}

TEST_F(MainWindow, BothBoxesShowTheSymbolAfterEveryChangeLabel1First) {
  // Records the order in which the boxes report a write. The expected first entry is label1, the
  // bar box, after an addition as well as after a removal.
  std::vector<QString> writes;
  QObject::connect(window.barBox(), &composition::BarBox::codesWritten, [&] { writes.push_back("label1"); });
  QObject::connect(window.textBox(), &composition::CodeTextBox::codesWritten, [&] { writes.push_back("label5"); });

  const std::vector<std::string> rows = {"0112345678901231", "10ABC" + F, "21X" + F};
  std::vector<std::string> held;
  for (const std::string& row : rows) {
    ASSERT_TRUE(window->appendRow(row));
    held.push_back(row);
    // Cleared after the row is appended, so that what follows comes from the click alone.
    writes.clear();
    window.click("BTajouter");  // Add cancelled: nothing added, but a refresh
    expectBoxesShow(expectedSymbol(held));
    // Guards front(), which has no defined result on an empty vector.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), "label1");
  }
  expectListHolds(rows);

  // Middle, first, first: by the third round the list has one row left, and its removal empties
  // the list. held gets the same erasures, so it stays the model of what the list should contain.
  for (int row : {1, 0, 0}) {
    window.selectRow(row);
    writes.clear();
    window.click("BTretirer");
    held.erase(held.begin() + row);
    expectListHolds(held);
    expectBoxesShow(expectedSymbol(held));
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), "label1");
  }
  expectBoxesShow("");
}

TEST_F(MainWindow, RowsShowAsTheyStandFnc1Included) {
  window.addRows({"10AB" + F, ""});
  ASSERT_EQ(window.rowCount(), 2);
  // Code 207 is Ï in Latin-1: the marker at the end of a row stays visible in the list, though the
  // symbol leaves it out.
  EXPECT_EQ(window.rowText(0), QString::fromUtf8("10ABÏ"));
  EXPECT_EQ(window.rowText(1), QString());
  // The final marker of the last non-empty row is dropped, though an empty row follows.
  expectBoxesShow(encoder::ean128(F + "10AB"));
}

TEST_F(MainWindow, OnlyEmptyRowsGiveEmptyBoxes) {
  window.addRows({"", ""});
  // The rows count in the list even though they add nothing to the symbol.
  EXPECT_EQ(window.rowCount(), 2);
  expectBoxesShow("");
}

TEST_F(MainWindow, RemoveWithoutASelectionRemovesNothingButRefreshes) {
  window.addRows({"0112345678901231", "10ABC"});
  int refreshes = 0;
  // Connected after the rows are in, so it counts no writes from adding them; the click has to
  // cause at least one.
  QObject::connect(window.barBox(), &composition::BarBox::codesWritten, [&] { ++refreshes; });
  window.click("BTretirer");
  expectListHolds({"0112345678901231", "10ABC"});
  expectBoxesShow(expectedSymbol({"0112345678901231", "10ABC"}));
  EXPECT_GE(refreshes, 1);
}

TEST_F(MainWindow, AfterARemovalNothingIsSelectedAndASecondRemoveRemovesNothing) {
  window.addRows({"A1", "B2", "C3"});
  window.selectRow(1);
  // Makes sure that there was a selection to lose; otherwise the checks after the click would
  // prove nothing.
  ASSERT_EQ(window.selectedRows().size(), 1);
  window.click("BTretirer");
  expectListHolds({"A1", "C3"});
  EXPECT_TRUE(window.selectedRows().isEmpty());
  // Qt keeps the current item apart from the selection. If one stayed behind, the row that moved
  // up could pass for the chosen one at the next Remove.
  EXPECT_FALSE(window.list()->currentIndex().isValid());
  window.click("BTretirer");
  expectListHolds({"A1", "C3"});
}

TEST_F(MainWindow, RemovingTheLastRowEmptiesBothBoxes) {
  window.addRows({"0112345678901231"});
  window.selectRow(0);
  window.click("BTretirer");
  expectListHolds({});
  expectBoxesShow("");
}

TEST_F(MainWindow, RemoveTakesTheRowSelectedByKeyboard) {
  window.addRows({"A1", "B2", "C3"});
  // The keys go to the list itself, so the selection comes from its keyboard handling and not from
  // the helper selectRow.
  window.list()->setFocus();
  QTest::keyClick(window.list(), Qt::Key_Home);  // first row
  QTest::keyClick(window.list(), Qt::Key_Down);  // second row
  window.click("BTretirer");
  expectListHolds({"A1", "C3"});
}

TEST_F(MainWindow, CopyPutsThePlainTextBoxOnTheClipboard) {
  window.addRows({"0112345678901231", "10ABC"});
  window.click("Command2");
  ASSERT_EQ(platform.copies.size(), 1u);
  // Compared with the encoder's own result first, then with label5, so that two boxes wrong in the
  // same way would still be noticed.
  EXPECT_EQ(platform.copies.front(), expectedSymbol({"0112345678901231", "10ABC"}));
  EXPECT_EQ(platform.copies.front(), window.textBox()->codes());
}

TEST_F(MainWindow, CopyWithAnEmptyListPutsTheEmptyText) {
  window.click("Command2");
  // An empty list is no reason to skip the copy: one entry is recorded, and it is the empty text.
  ASSERT_EQ(platform.copies.size(), 1u);
  EXPECT_EQ(platform.copies.front(), "");
}

TEST_F(MainWindow, ACopyThatCannotTakeTheClipboardSaysSoAndGoesOn) {
  window.addRows({"10ABC"});
  platform.clipboardTaken = false;
  window.click("Command2");
  EXPECT_TRUE(platform.copies.empty());
  EXPECT_EQ(QToolTip::text(), composition::FOean128::clipboardBusyNotice());
  EXPECT_TRUE(window->isVisible());
  expectListHolds({"10ABC"});
  // The refusal leaves nothing behind: the next click copies as usual, and the failed attempt is
  // not delivered late.
  platform.clipboardTaken = true;
  window.click("Command2");
  EXPECT_EQ(platform.copies.size(), 1u);
}

TEST_F(MainWindow, EnterAndEscapeInTheListAndTheBoxesPressNoButton) {
  window.addRows({"A1", "B2"});
  // With a row selected, a stray press of Remove would really take it away and show in the list.
  window.selectRow(0);
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const char* name : {"BTajouter", "BTretirer", "Command2", "Command1"}) {
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved into
    // the vector.
    spies.push_back(std::make_unique<QSignalSpy>(window.button(name), &QPushButton::clicked));
  }
  for (const char* name : {"COliste", "label1", "label5"}) {
    QWidget* control = window.control<QWidget>(name);
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control) << name;
    // Nine presses in all, three keys in each of three controls; none may reach a button, open the
    // dialog or close the window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(control, key);
  }
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
  EXPECT_EQ(window.modalsShown, 0);
  EXPECT_TRUE(window->isVisible());
  expectListHolds({"A1", "B2"});
  EXPECT_TRUE(platform.copies.empty());
  EXPECT_TRUE(platform.opened.empty());
}

// The focus starts on Copy, so Enter at start copies; every button answers
// Return and the keypad's Enter while it has the focus.
TEST_F(MainWindow, EnterAndReturnPressTheFocusedButton) {
  window.addRows({"A1", "B2"});
  // The focus is where the window put it at start; if it were elsewhere, the key press below would
  // test another control.
  ASSERT_EQ(QApplication::focusWidget(), window.button("Command2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(platform.copies.size(), 1u);
  EXPECT_EQ(platform.copies.back(), expectedSymbol({"A1", "B2"}));
  // The Enter key of the keypad is another key code than Return and carries its own modifier, so
  // it is sent as a keyboard would send it.
  QTest::keyClick(window.button("Command2"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(platform.copies.size(), 2u);

  // Selected before the button takes the focus; moving the focus must not lose the selection, or
  // Remove would find nothing to remove.
  window.selectRow(0);
  window.button("BTretirer")->setFocus();
  QTest::keyClick(window.button("BTretirer"), Qt::Key_Enter, Qt::KeypadModifier);
  expectListHolds({"B2"});
  expectBoxesShow(expectedSymbol({"B2"}));

  window.button("BTajouter")->setFocus();
  QTest::keyClick(window.button("BTajouter"), Qt::Key_Return);
  EXPECT_EQ(window.modalsShown, 1);

  // Close comes last because it hides the window that the other steps need.
  window.button("Command1")->setFocus();
  QTest::keyClick(window.button("Command1"), Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, AFocusedButtonAnswersTheSpaceBar) {
  window.addRows({"10ABC"});
  window.button("Command2")->setFocus();
  QTest::keyClick(window.button("Command2"), Qt::Key_Space);
  EXPECT_EQ(platform.copies.size(), 1u);
}

TEST_F(MainWindow, AccessKeysPressTheirButtons) {
  // A shortcut animates the click: the button fires a moment later.
  window.addRows({"10ABC"});
  // Sent to the native window, where real keys arrive, and not to one control: the access key must
  // work wherever the focus is.
  QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return platform.copies.size() == 1; }));
  window.selectRow(0);
  QTest::keyClick(window->windowHandle(), Qt::Key_R, Qt::AltModifier);
  // The wait ends as soon as the row is gone; the list's content is checked after that.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.rowCount() == 0; }));
  expectListHolds({});
  // The shortcuts are also compared as values for all four buttons, so Add and Close are covered
  // without opening the dialog or closing the window. Qt derives them from the ampersands in the
  // captions: &Fermer gives Alt+F.
  for (const auto& [name, key] : {std::pair{"BTajouter", Qt::Key_A}, {"BTretirer", Qt::Key_R},
                                  {"Command2", Qt::Key_C}, {"Command1", Qt::Key_F}}) {
    EXPECT_EQ(window.button(name)->shortcut(), QKeySequence(Qt::AltModifier | key)) << name;
  }
}

TEST_F(MainWindow, ClickingTheBarBoxPutsTheFocusOnTheList) {
  for (bool empty : {true, false}) {
    if (!empty) window.addRows({"10ABC"});
    // Put back on Copy in each round, or the second would start with the list already focused and
    // prove nothing.
    window.button("Command2")->setFocus();
    // In a scroll area the clicks arrive at the viewport, not at the frame around it.
    QTest::mouseClick(window.barBox()->viewport(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window.list()) << (empty ? "empty" : "with a symbol");
  }
}

TEST_F(MainWindow, EachLinkOpensItsOwnPage) {
  QTest::mouseClick(window.control<QLabel>("Label6"), Qt::LeftButton);
  ASSERT_EQ(platform.opened.size(), 1u);
  EXPECT_EQ(platform.opened.back(), QUrl(QStringLiteral(EAN128_PUBLISHER_SITE)));
  // The French page is the bare site address, without even a closing slash, which QUrl would
  // report as the path "/".
  EXPECT_EQ(platform.opened.back().path(), QString());

  QTest::mouseClick(window.control<QLabel>("Label8"), Qt::LeftButton);
  // One more entry than before: each click opens a single page.
  ASSERT_EQ(platform.opened.size(), 2u);
  EXPECT_EQ(platform.opened.back(),
            QUrl(QStringLiteral(EAN128_PUBLISHER_SITE "/informatique/codbar-en/codbar.htm")));
  // Nothing in the window changes.
  expectListHolds({});
  expectBoxesShow("");
}

TEST_F(MainWindow, OtherLabelsAndOtherButtonsOpenNothing) {
  for (const char* name : {"Label3", "Label4", "Label7", "Label12"}) {
    QTest::mouseClick(window.control<QLabel>(name), Qt::LeftButton);
  }
  // Label6 is a link, but it answers the left button alone.
  QTest::mouseClick(window.control<QLabel>("Label6"), Qt::RightButton);
  EXPECT_TRUE(platform.opened.empty());
}

TEST_F(MainWindow, LinkLabelsAreBlueRightAlignedPointingHands) {
  for (const char* name : {"Label6", "Label8"}) {
    auto* link = window.control<QLabel>(name);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << name;
    EXPECT_FALSE(link->font().underline()) << name;
    // 9.75 pt, or smaller where the platform's sans is too wide for the box.
    EXPECT_LE(link->font().pointSizeF(), 9.75) << name;
    // 6 points is the floor to which a caption may shrink, so a link stays readable even with a
    // wide font.
    EXPECT_GE(link->font().pointSizeF(), 6.0) << name;
    EXPECT_EQ(link->font().weight(), QFont::Normal) << name;
    EXPECT_TRUE(link->alignment() & Qt::AlignRight) << name;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
  }
}

TEST_F(MainWindow, AtTheRowLimitAddAddsNothingAndSaysSo) {
  // The notice names the limit the list keeps.
  EXPECT_EQ(composition::FOean128::listFullNotice(),
            QStringLiteral("Liste pleine : 32 767 champs au plus / List full: 32,767 fields at most"));
  ASSERT_EQ(composition::FieldList::kMaxRows, 32767);
  // Empty rows count towards the limit like others and keep the symbol empty, which the check of
  // the boxes further down relies on.
  for (int i = 0; i < composition::FieldList::kMaxRows; ++i) ASSERT_TRUE(window->appendRow(""));
  EXPECT_EQ(window.rowCount(), composition::FieldList::kMaxRows);
  EXPECT_FALSE(window->appendRow("10ABC"));
  EXPECT_EQ(window.rowCount(), composition::FieldList::kMaxRows);
  // Asked of the FieldList as well as of the view: a refused row must not stay in one of them.
  EXPECT_EQ(window->fieldList().rowCount(), composition::FieldList::kMaxRows);
  EXPECT_EQ(QToolTip::text(), composition::FOean128::listFullNotice());

  // Takes away the notice of the refused append, so that the one found after the click must come
  // from the click.
  QToolTip::hideText();
  window.click("BTajouter");
  EXPECT_EQ(window.modalsShown, 0);  // a full list offers no dialog
  EXPECT_EQ(window.rowCount(), composition::FieldList::kMaxRows);
  EXPECT_EQ(QToolTip::text(), composition::FOean128::listFullNotice());
  expectBoxesShow("");

  // One row less, 32766, is enough for the list to take a field again.
  window.selectRow(0);
  window.click("BTretirer");
  EXPECT_EQ(window.rowCount(), composition::FieldList::kMaxRows - 1);
  EXPECT_TRUE(window->appendRow("10ABC"));
}

TEST_F(MainWindow, ASymbolLongerThanALineEditsDefaultCapIsShownWhole) {
  // QLineEdit holds 32767 characters unless told otherwise; 40000 letters give a symbol beyond
  // that, which such a box would cut off without a word.
  const std::string row = "10" + std::string(40000, 'A');
  window.addRows({row});
  const std::string symbol = encoder::ean128(F + row);
  // Guards the test's own premise: with a shorter symbol the checks below would pass in any box.
  ASSERT_GT(symbol.size(), 32767u);
  expectBoxesShow(symbol);
  window.click("Command2");
  ASSERT_EQ(platform.copies.size(), 1u);
  EXPECT_EQ(platform.copies.front(), symbol);
}

// Scrolled to the end of a long symbol, both boxes come back to its start
// at the next refresh, with the text of the new symbol whole.
TEST_F(MainWindow, EveryRefreshShowsBothBoxesFromTheirStart) {
  window.addRows({"10" + std::string(2000, 'A')});
  // A row of 2000 letters is far wider than the box; the check of maximum() makes sure that there
  // is something to scroll.
  QScrollBar* bar = window.barBox()->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  composition::CodeTextBox* text = window.textBox();
  // Taken before scrolling: the left edge of the first character when the text stands at its
  // start, to be found again after the refresh.
  const int start = text->characterRect(0).left();
  text->setFocus();
  QTest::keyClick(text, Qt::Key_End);
  ASSERT_LT(text->characterRect(0).left(), 0);  // scrolled to the end

  // Adding a row refreshes the boxes, and this has to undo the scrolling in both; in label5 the
  // caret goes back to 0 and nothing stays selected.
  window.addRows({"21XYZ"});
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(text->characterRect(0).left(), start);
  EXPECT_EQ(text->caretPosition(), 0u);
  EXPECT_EQ(text->selectedCodes(), "");
  expectBoxesShow(expectedSymbol({"10" + std::string(2000, 'A'), "21XYZ"}));
}

TEST_F(MainWindow, CloseHidesTheWindowAndEndsTheEventLoop) {
  // A timer of 0 fires once the event loop runs, so the click comes from inside exec() as a user's
  // would.
  QTimer::singleShot(0, [&] { window.click("Command1"); });
  // If closing did not end the loop, exec() would never return; after 5 seconds this ends it with
  // code 1, and the check for 0 fails instead of hanging.
  QTimer::singleShot(5000, [] { QApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, TheCloseBoxEndsTheEventLoopLikeClose) {
  // close() takes the way of the title bar's button and does not go through Command1.
  QTimer::singleShot(0, [&] { window->close(); });
  QTimer::singleShot(5000, [] { QApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, ABarBoxScreenshotDecodesToTheDataString) {
  const std::vector<std::vector<std::string>> lists = {
      {"0112345678901231", "10ABC"},
      {"10A B" + F, "21~x"},
      {"3102000123", "15991231"},
  };
  for (const auto& rows : lists) {
    // Empties the list through the window, always taking the top row, so that the previous symbol
    // does not mix with the next.
    while (window.rowCount() > 0) {
      window.selectRow(0);
      window.click("BTretirer");
    }
    window.addRows(rows);
    std::string data = F;
    for (const auto& row : rows) data += row;
    if (static_cast<unsigned char>(data.back()) == 207) data.pop_back();

    const QImage shot = window.barBox()->viewport()->grab().toImage();
    // A bar code reader needs blank space on both sides of the symbol. The white margin is 50
    // pixels left and right and 10 above and below, whatever the box leaves by itself.
    QImage padded(shot.width() + 100, shot.height() + 20, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(50, 10, shot);
    const std::vector<std::string> read = testsupport::decodeCode128(padded);
    // Exactly one symbol must be read. zbarReading turns the data string into the form in which
    // the reader reports it, so the two can be compared directly.
    ASSERT_EQ(read.size(), 1u) << testsupport::zbarReading(data);
    EXPECT_EQ(read.front(), testsupport::zbarReading(data));
  }
}

TEST(PublisherPages, AddressesComeFromTheSiteSetting) {
  struct Case {
    std::string site, path, address;
  };
  const Case cases[] = {
      {"https://www.example.org", "", "https://www.example.org"},
      {"https://www.example.org/", "", "https://www.example.org"},
      {"https://www.example.org//", "/a.htm", "https://www.example.org/a.htm"},
      {"http://host", std::string(composition::kEnglishPagePath), "http://host/informatique/codbar-en/codbar.htm"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(composition::pageAddress(c.site, c.path), c.address) << c.site;
  EXPECT_EQ(composition::frenchPageAddress(), composition::pageAddress(EAN128_PUBLISHER_SITE, ""));
  EXPECT_EQ(composition::englishPageAddress(),
            composition::pageAddress(EAN128_PUBLISHER_SITE, "/informatique/codbar-en/codbar.htm"));
}

namespace {

// The icon is looked up by its type as a child of label5, so the tests need no object name for it.
// The result is null if the box has no such button, which the caller checks.
QToolButton* findingsButton(Window& window) { return window.textBox()->findChild<QToolButton*>(); }

}  // namespace

// The warning icon in label5 follows every refresh: shown with the list of
// findings while GS1's rules find fault with the data string, gone otherwise.
TEST_F(MainWindow, GS1FindingsShowAsAWarningIconInThePlainTextBox) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* mentions;  // null: no icon
  };
  // Positions are counted from 1 within the value, without the AI: in 17261399 the value is 261399
  // and its month 13 starts at position 3. For a character that cannot be encoded, the count
  // covers the whole row instead, so E9 in "10AB\xE9" is character 5.
  const Case cases[] = {
      {"a bad date, in French and English",
       {"0109501101530003", "17261399"},
       "(17) position 3 : le mois 13 n'existe pas / month 13 does not exist"},
      {"a character the symbol cannot hold, by its row",
       {"0109501101530003", "10AB\xE9"},
       "ligne 2, caract\xE8re 5 : '\xE9' (code 233) ne peut pas \xEAtre cod\xE9 dans le symbole / "
       "row 2, character 5: '\xE9' (code 233) cannot be encoded"},
      {"clean element strings", {"0109501101530003", "17261231", "10ABC" + F}, nullptr},
      {"(422) runs into the next field", {"0109501101530003", "422250", "10ABC"}, "(422)"},
      {"a batch at its maximum runs into the serial", {"0109501101530003", "10" + std::string(20, 'A'), "21X"}, "(10)"},
      {"only empty rows", {""}, nullptr},
  };
  QToolButton* icon = findingsButton(window);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isVisible());  // an empty list has nothing to find
  for (const Case& c : cases) {
    // The same window serves all cases, so the icon also has to go away again after a case that
    // showed it.
    while (window.rowCount() > 0) {
      window.selectRow(0);
      window.click("BTretirer");
    }
    window.addRows(c.rows);
    expectBoxesShow(expectedSymbol(c.rows));  // information only: the symbol is the same
    if (c.mentions == nullptr) {
      EXPECT_FALSE(icon->isVisible()) << c.name;
      continue;
    }
    ASSERT_TRUE(icon->isVisible()) << c.name;
    // The expected list is worked out from the same rows, apart from the window, and the tooltip
    // must equal it in full; mentions then checks that it holds the text meant by the case.
    composition::FieldList list;
    for (const std::string& row : c.rows) list.append(row);
    const QString listed = platform::toQString(composition::findingsText(composition::refreshAndCheck(list).findings));
    EXPECT_EQ(icon->toolTip(), listed) << c.name;
    EXPECT_TRUE(listed.contains(QString::fromLatin1(c.mentions))) << c.name << ": " << listed.toStdString();
    // Hides any tip still on show, so the text read after the click is the one that the click
    // brought up.
    QToolTip::hideText();
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(QToolTip::text(), listed) << c.name;
  }
  window.selectRow(0);
  window.click("BTretirer");
  EXPECT_FALSE(icon->isVisible());
}

TEST_F(MainWindow, EachRowShowsItsFieldInHumanReadableFormAsATooltip) {
  window.addRows({"10ABC123" + F, "0109501101530003", "5XYZ"});
  EXPECT_EQ(window.rowIndex(0).data(Qt::ToolTipRole).toString(), QStringLiteral("(10)ABC123"));
  EXPECT_EQ(window.rowIndex(1).data(Qt::ToolTipRole).toString(), QStringLiteral("(01)09501101530003"));
  // An invalid QVariant is Qt's sign for no tooltip; an empty string would not pass this check.
  EXPECT_FALSE(window.rowIndex(2).data(Qt::ToolTipRole).isValid());  // no AI of GS1 starts it

  // As the user sees it: the pointer rests on the first row.
  QListView* list = window.list();
  const QPoint at = list->visualRect(window.rowIndex(0)).center();
  // The event carries the point twice, in viewport coordinates to find the row and in screen
  // coordinates to place the tip; visualRect gives the first kind and mapToGlobal the second.
  QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &help);
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("(10)ABC123"));
}
