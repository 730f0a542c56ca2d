#include "field_editor/fochamp.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/text_codec.h"
#include "platform/twips.h"
#include "tests/field_editor/dialog_fixture.h"
#include "tests/support/codes.h"

namespace {

using testsupport::DialogTest;
const std::string F = testsupport::kFnc1Text;

TEST_F(DialogTest, PlacesEveryControlWithItsCaptionAndTabOrder) {
  EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Ajout d'un champ / Add a field"));
  const Qt::WindowFlags flags = dialog_->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

  const qreal dpiX = dialog_->logicalDpiX(), dpiY = dialog_->logicalDpiY();
  const auto px = [&](int l, int t, int w, int h) { return platform::twipsRect(l, t, w, h, dpiX, dpiY); };
  EXPECT_EQ(dialog_->size(), px(0, 0, 11670, 3330).size());
  EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize());  // not resizable

  struct Row { const char* name; const char* caption; QRect place; };
  const Row rows[] = {
      {"COliste", nullptr, px(120, 120, 7335, 2955)},
      {"Label1", "Identificateur / Id :", px(7680, 240, 1575, 255)},
      {"CoAI", nullptr, px(9240, 120, 765, 345)},
      {"Label2", "Longueur / Length :", px(7680, 720, 1575, 255)},
      {"COlg", nullptr, px(9240, 600, 765, 345)},
      {"Option1", "Fixe / Fix", px(10200, 480, 1095, 255)},
      {"Option2", "Variable (Max.)", px(10200, 720, 1695, 255)},
      {"Check1", "Calculer checksum / Compute checksum", px(7800, 1200, 3735, 255)},
      {"Check2", "Num\xC3\xA9rique exclusivement / Numeric only", px(7800, 1560, 3495, 375)},
      {"Label3", "Valeur / Value :", px(7680, 2040, 1935, 255)},
      {"COvaleur", nullptr, px(7680, 2280, 3885, 345)},
      {"BToui", "OK", px(8400, 2760, 1500, 390)},
      {"BTannuler", "Annuler / Cancel", px(10080, 2760, 1500, 390)},
  };
  for (const auto& r : rows) {
    QWidget* w = control<QWidget>(r.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), r.place) << r.name;
    if (r.caption != nullptr) {
      EXPECT_EQ(w->property("text").toString(), QString::fromUtf8(r.caption)) << r.name;
    }
  }

  // Tab order: the focusable controls in the table's order, labels skipped.
  const char* const order[] = {"COliste", "CoAI", "COlg", "Option1", "Option2", "Check1",
                               "Check2", "COvaleur", "BToui", "BTannuler", "COliste"};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    QWidget* next = control<QWidget>(order[i])->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next->objectName(), QString::fromLatin1(order[i + 1])) << "after " << order[i];
  }

  EXPECT_TRUE(ok()->isDefault());
  // Fixed pitch: the five columns of the id take the same width whatever
  // they hold, so every description starts in the sixth column.
  const QFontMetricsF metrics(list()->font());
  const qreal five = metrics.horizontalAdvance(QStringLiteral("WWWWW"));
  for (const char* head : {"     ", "01   ", "8200 ", "iiiii", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"})
    EXPECT_NEAR(metrics.horizontalAdvance(QString::fromUtf8(head)), five, 0.01) << head;
  EXPECT_EQ(list()->font().pointSizeF(), 9.0);
}

// Captions keep their ends under a platform font wider than the layout's.
TEST_F(DialogTest, EveryCaptionFitsWhatShowsOfItsBox) {
  const QRect client = dialog_->rect();
  const auto fits = [&](const char* name, int chrome) {
    auto* w = control<QWidget>(name);
    const QString caption = w->property("text").toString();
    const QSize needed = QFontMetrics(w->font()).size(Qt::TextShowMnemonic, caption);
    const QRect shown = w->geometry().intersected(client);
    EXPECT_LE(needed.width() + chrome, shown.width()) << name;
    EXPECT_LE(needed.height(), shown.height()) << name;
  };
  const auto metric = [](QWidget* w, QStyle::PixelMetric m) { return w->style()->pixelMetric(m, nullptr, w); };
  for (const char* name : {"Label1", "Label2", "Label3"}) fits(name, 0);
  for (QRadioButton* option : {fixed(), variable()})
    fits(option->objectName().toLatin1().constData(),
         metric(option, QStyle::PM_ExclusiveIndicatorWidth) + metric(option, QStyle::PM_RadioButtonLabelSpacing));
  for (QCheckBox* check : {check1(), check2()})
    fits(check->objectName().toLatin1().constData(),
         metric(check, QStyle::PM_IndicatorWidth) + metric(check, QStyle::PM_CheckBoxLabelSpacing));
  for (QPushButton* button : {ok(), cancel()}) fits(button->objectName().toLatin1().constData(), 0);
  // At most the platform's size; the list keeps its own fixed-pitch font.
  EXPECT_LE(dialog_->font().pointSizeF(), QApplication::font().pointSizeF());
  EXPECT_EQ(list()->font().pointSizeF(), 9.0);
}

TEST_F(DialogTest, ListsTheNotListedRowThenTheCatalogue) {
  ASSERT_EQ(list()->count(), 6);
  EXPECT_EQ(list()->item(0)->text(), platform::toQString(catalogue::kNotListedRow));
  EXPECT_EQ(list()->item(0)->text(), QString::fromUtf8("     <AI non répertorié / AI not listed>"));
  EXPECT_EQ(list()->item(1)->text(), QStringLiteral("01   GTIN"));
  EXPECT_EQ(list()->item(3)->text(), QStringLiteral("     No identifier"));
  EXPECT_EQ(list()->item(5)->text(), QStringLiteral("8200 PRODUCT URL"));
  EXPECT_EQ(list()->currentRow(), 0);
}

// Every row shows whole, whatever the last row is: a long description
// among short ones brings the horizontal scroll bar.
TEST_F(DialogTest, EveryCatalogueRowShowsWhole) {
  writeCatalogue(std::string(testsupport::kSmallCatalogue) + "241\tCUSTOMER PART NUMBER, AS THE CUSTOMER WRITES IT ON ITS ORDERS, ITS DELIVERY NOTES AND ITS INVOICES\t30\t0\t0\t1\r\n" +
                 "22\tCPV\t20\t0\t0\t1\r\n");
  makeDialog();
  showDialog();
  QListWidget* rows = list();
  ASSERT_EQ(rows->count(), 8);
  EXPECT_GT(rows->horizontalScrollBar()->maximum(), 0);
  const QFontMetrics metrics(rows->font());
  for (int row = 0; row < rows->count(); ++row) {
    const QString text = rows->item(row)->text();
    EXPECT_GE(rows->visualItemRect(rows->item(row)).width(), metrics.horizontalAdvance(text)) << row;
  }
  EXPECT_EQ(rows->textElideMode(), Qt::ElideNone);
}

TEST_F(DialogTest, ComesUpEmptyAndEnterListsAnEmptyField) {
  showDialog();
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_TRUE(ai()->text().isEmpty());
  EXPECT_TRUE(length()->text().isEmpty());
  EXPECT_TRUE(value()->text().isEmpty());
  EXPECT_TRUE(fixed()->isChecked());
  EXPECT_FALSE(variable()->isChecked());
  EXPECT_FALSE(check1()->isChecked());
  EXPECT_FALSE(check2()->isChecked());
  EXPECT_TRUE(definitionEnabled());
  EXPECT_FALSE(valueEnabled());
  EXPECT_TRUE(ok()->isEnabled());
  EXPECT_TRUE(cancel()->isEnabled());
  EXPECT_EQ(dialog_->focusWidget(), list());

  QTest::keyClick(list(), Qt::Key_Return);
  EXPECT_EQ(appended_, std::vector<std::string>{""});
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
}

TEST_F(DialogTest, IsCentredOnTheScreenWhenFirstShown) {
  showDialog();
  const QPoint centre = dialog_->screen()->availableGeometry().center();
  EXPECT_LE((dialog_->frameGeometry().center() - centre).manhattanLength(), 2);
  // Moved by the user, a later showing keeps its place.
  dialog_->move(dialog_->pos() + QPoint(40, 30));
  const QPoint moved = dialog_->pos();
  dialog_->hide();
  showDialog();
  EXPECT_EQ(dialog_->pos(), moved);
}

TEST_F(DialogTest, CheckDigitOnTheEmptyDialogGivesZero) {
  showDialog();
  QTest::mouseClick(check1(), Qt::LeftButton);
  ASSERT_TRUE(check1()->isChecked());
  QTest::mouseClick(ok(), Qt::LeftButton);
  EXPECT_EQ(appended_, std::vector<std::string>{"0"});
}

TEST_F(DialogTest, ACatalogueRowFillsAndLocksTheDefinition) {
  showDialog();
  clickRow(1);
  EXPECT_EQ(ai()->text(), QStringLiteral("01"));
  EXPECT_EQ(length()->text(), QStringLiteral("13"));
  EXPECT_TRUE(fixed()->isChecked());
  EXPECT_TRUE(check1()->isChecked());
  EXPECT_TRUE(check2()->isChecked());  // not alphanumeric
  EXPECT_FALSE(definitionEnabled());
  EXPECT_TRUE(valueEnabled());
  EXPECT_EQ(dialog_->valueMaximum(), 13);
  EXPECT_EQ(dialog_->focusWidget(), value());
  EXPECT_FALSE(ok()->isEnabled());

  clickRow(2);  // variable, alphanumeric
  EXPECT_EQ(ai()->text(), QStringLiteral("10"));
  EXPECT_EQ(length()->text(), QStringLiteral("20"));
  EXPECT_TRUE(variable()->isChecked());
  EXPECT_FALSE(check1()->isChecked());
  EXPECT_FALSE(check2()->isChecked());
  EXPECT_FALSE(ok()->isEnabled());
  QTest::keyClick(value(), Qt::Key_A);
  EXPECT_TRUE(ok()->isEnabled());
}

TEST_F(DialogTest, ArrowKeysIntoTheCatalogueTakeTheFocusToTheValue) {
  showDialog();
  ASSERT_EQ(dialog_->focusWidget(), list());
  QTest::keyClick(list(), Qt::Key_Down);
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_EQ(dialog_->focusWidget(), value());
}

// Qt tells nothing when the row already selected is clicked; the row fill
// runs all the same.
TEST_F(DialogTest, ClickingTheSelectedRowAgainRunsTheRowFill) {
  showDialog();
  clickRow(2);
  QTest::keyClicks(value(), QStringLiteral("LOT7"));
  ASSERT_EQ(value()->text(), QStringLiteral("LOT7"));
  ASSERT_FALSE(definitionEnabled());
  clickRow(2);
  EXPECT_EQ(list()->currentRow(), 2);
  EXPECT_TRUE(value()->text().isEmpty());
  EXPECT_EQ(ai()->text(), QStringLiteral("10"));
  EXPECT_EQ(dialog_->focusWidget(), value());
  EXPECT_FALSE(ok()->isEnabled());

  // The not-listed row: what was typed by hand goes.
  clickRow(0);
  QTest::keyClicks(ai(), QStringLiteral("91"));
  QTest::keyClicks(length(), QStringLiteral("4"));
  QTest::mouseClick(variable(), Qt::LeftButton);
  clickRow(0);
  EXPECT_TRUE(ai()->text().isEmpty());
  EXPECT_TRUE(length()->text().isEmpty());
  EXPECT_TRUE(fixed()->isChecked());
  EXPECT_EQ(dialog_->focusWidget(), list());
}

// The pair of options is one stop of the tab order, and Tab into it lands
// on the chosen option, whichever had the focus in an earlier showing.
TEST_F(DialogTest, TabIntoTheOptionsLandsOnTheChosenOneEveryShowing) {
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    showDialog();
    QTest::mouseClick(length(), Qt::LeftButton);
    ASSERT_EQ(dialog_->focusWidget(), length());
    QTest::keyClick(length(), Qt::Key_Tab);
    ASSERT_EQ(dialog_->focusWidget(), fixed());
    QTest::keyClick(fixed(), Qt::Key_Down);  // chooses Variable
    EXPECT_TRUE(variable()->isChecked());
    EXPECT_EQ(dialog_->focusWidget(), variable());
    QTest::keyClick(variable(), Qt::Key_Tab);
    EXPECT_EQ(dialog_->focusWidget(), check1());
    QTest::keyClick(check1(), Qt::Key_Backtab);
    EXPECT_EQ(dialog_->focusWidget(), variable());
    QTest::keyClick(variable(), Qt::Key_Backtab);
    EXPECT_EQ(dialog_->focusWidget(), length());
    QTest::keyClick(length(), Qt::Key_Tab);
    EXPECT_EQ(dialog_->focusWidget(), variable());
    QTest::keyClick(variable(), Qt::Key_Escape);
    ASSERT_FALSE(dialog_->isVisible());
  }
}

// A press on the other option released outside it gives that option the
// focus without choosing it; once the focus has left, Tab back still lands
// on the chosen one.
TEST_F(DialogTest, TabBackLandsOnTheChosenOptionAfterAnAbandonedPress) {
  showDialog();
  const QPoint inside = variable()->rect().center();
  QTest::mousePress(variable(), Qt::LeftButton, {}, inside);
  QTest::mouseMove(variable(), inside + QPoint(0, 200));
  QTest::mouseRelease(variable(), Qt::LeftButton, {}, inside + QPoint(0, 200));
  ASSERT_EQ(dialog_->focusWidget(), variable());
  ASSERT_TRUE(fixed()->isChecked());
  QTest::keyClick(variable(), Qt::Key_Tab);
  ASSERT_EQ(dialog_->focusWidget(), check1());
  QTest::keyClick(check1(), Qt::Key_Backtab);
  EXPECT_EQ(dialog_->focusWidget(), fixed());
}

TEST_F(DialogTest, ARowWithoutIdentifierLeavesTheValueBoxShut) {
  showDialog();
  clickRow(3);
  EXPECT_TRUE(ai()->text().isEmpty());
  EXPECT_EQ(length()->text(), QStringLiteral("5"));
  EXPECT_FALSE(valueEnabled());
  EXPECT_FALSE(definitionEnabled());
  EXPECT_EQ(dialog_->focusWidget(), list());
}

TEST_F(DialogTest, FixedThirteenTakesExactlyThirteen) {
  showDialog();
  clickRow(1);
  QTest::keyClicks(value(), QStringLiteral("095011015300"));
  EXPECT_FALSE(ok()->isEnabled());
  QTest::keyClicks(value(), QStringLiteral("0"));
  EXPECT_TRUE(ok()->isEnabled());
  QTest::keyClicks(value(), QStringLiteral("7"));
  EXPECT_EQ(value()->text(), QStringLiteral("0950110153000"));
  paste(value(), QStringLiteral("123"));
  EXPECT_EQ(value()->text(), QStringLiteral("0950110153000"));
  QTest::keyClick(value(), Qt::Key_Return);
  EXPECT_EQ(appended_, std::vector<std::string>{"0109501101530003"});
}

TEST_F(DialogTest, DigitsOnlyRejectsLettersAndKeepsEditingKeys) {
  showDialog();
  clickRow(1);
  QTest::keyClicks(value(), QStringLiteral("12ab 3-.4"));
  EXPECT_EQ(value()->text(), QStringLiteral("1234"));
  QTest::keyClick(value(), Qt::Key_Backspace);
  EXPECT_EQ(value()->text(), QStringLiteral("123"));
  QTest::keyClick(value(), Qt::Key_Home);
  QTest::keyClick(value(), Qt::Key_Delete);
  EXPECT_EQ(value()->text(), QStringLiteral("23"));
  QTest::keyClick(value(), Qt::Key_Right);
  QTest::keyClicks(value(), QStringLiteral("9"));
  EXPECT_EQ(value()->text(), QStringLiteral("293"));
  QTest::keyClick(value(), Qt::Key_Z, Qt::ControlModifier);  // undo
  EXPECT_EQ(value()->text(), QStringLiteral("23"));
  QTest::keyClick(value(), Qt::Key_A, Qt::ControlModifier);  // select all
  EXPECT_EQ(value()->selectedText(), QStringLiteral("23"));
  QTest::keyClick(value(), Qt::Key_X, Qt::ControlModifier);  // cut
  EXPECT_TRUE(value()->text().isEmpty());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("23"));
  QTest::keyClick(value(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(value()->text(), QStringLiteral("23"));
}

TEST_F(DialogTest, PastedTextKeepsTheCharactersTheBoxTakes) {
  showDialog();
  clickRow(1);  // digits only
  paste(value(), QStringLiteral("12ab34"));
  EXPECT_EQ(value()->text(), QStringLiteral("1234"));
  EXPECT_EQ(value()->cursorPosition(), 4);
  value()->setCursorPosition(2);
  paste(value(), QStringLiteral("x5y"));
  EXPECT_EQ(value()->text(), QStringLiteral("12534"));
  paste(value(), QStringLiteral("abc"));  // nothing of it fits the rule
  EXPECT_EQ(value()->text(), QStringLiteral("12534"));

  clickRow(0);
  paste(ai(), QStringLiteral("12ab34"));
  EXPECT_EQ(ai()->text(), QStringLiteral("1234"));
  paste(length(), QStringLiteral(" 2 0 "));
  EXPECT_EQ(length()->text(), QStringLiteral("20"));

  clickRow(2);  // alphanumeric: every Latin-1 character, no control character
  paste(value(), QString::fromUtf8("12ab34 é\t€"));
  EXPECT_EQ(value()->text(), QString::fromUtf8("12ab34 é"));

  // A paste longer than the room left is cut to the maximum, after filtering.
  clickRow(0);
  QTest::keyClicks(ai(), QStringLiteral("10"));
  QTest::keyClicks(length(), QStringLiteral("4"));
  check2()->setChecked(true);
  paste(value(), QStringLiteral("1a2b3c4d5e"));
  EXPECT_EQ(value()->text(), QStringLiteral("1234"));
}

TEST_F(DialogTest, CharactersWithoutAnEightBitCodeAreRejected) {
  showDialog();
  clickRow(2);
  typeText(value(), QString::fromUtf8("a€é\u0141b\U0001F600"));
  EXPECT_EQ(value()->text(), QString::fromUtf8("aéb"));
  QTest::keyClick(value(), Qt::Key_Return);
  ASSERT_EQ(appended_.size(), 1u);
  EXPECT_EQ(appended_[0], "10a\xE9" "b" + F);
}

// The length reaches the value box as its maximum; which length gives which
// maximum is the state table's (editor_state_test.cpp).
TEST_F(DialogTest, AiAndLengthTakeDigitsOnly) {
  showDialog();
  QTest::keyClicks(ai(), QStringLiteral("a -.1x0"));
  QTest::keyClicks(length(), QStringLiteral("+0,0e7"));
  EXPECT_EQ(ai()->text(), QStringLiteral("10"));
  EXPECT_EQ(length()->text(), QStringLiteral("007"));
  EXPECT_TRUE(valueEnabled());
  EXPECT_EQ(dialog_->valueMaximum(), 7);
  QTest::keyClicks(value(), QStringLiteral("ABCDEFGHIJ"));
  EXPECT_EQ(value()->text(), QStringLiteral("ABCDEFG"));
}

TEST_F(DialogTest, TheFirstValueCharacterLocksAndEmptyingUnlocks) {
  showDialog();
  QTest::keyClicks(ai(), QStringLiteral("10"));
  QTest::keyClicks(length(), QStringLiteral("5"));
  EXPECT_TRUE(definitionEnabled());
  QTest::keyClicks(value(), QStringLiteral("A"));
  EXPECT_FALSE(definitionEnabled());
  QTest::keyClick(value(), Qt::Key_Backspace);
  EXPECT_TRUE(definitionEnabled());
}

TEST_F(DialogTest, ChoosingVariableReevaluatesNothing) {
  showDialog();
  QTest::mouseClick(variable(), Qt::LeftButton);
  ASSERT_TRUE(variable()->isChecked());
  EXPECT_FALSE(fixed()->isChecked());
  EXPECT_TRUE(ok()->isEnabled());
  QTest::keyClicks(ai(), QStringLiteral("1"));
  EXPECT_FALSE(ok()->isEnabled());
}

TEST_F(DialogTest, VariableLengthZeroWithCheckDigitKeepsNoMaximum) {
  showDialog();
  QTest::keyClicks(ai(), QStringLiteral("10"));
  QTest::keyClicks(length(), QStringLiteral("0"));
  QTest::mouseClick(variable(), Qt::LeftButton);
  QTest::mouseClick(check1(), Qt::LeftButton);
  QTest::mouseClick(value(), Qt::LeftButton);  // the focus leaves the check box
  QTest::keyClicks(value(), QStringLiteral("ABC"));
  QTest::mouseClick(ok(), Qt::LeftButton);
  EXPECT_EQ(appended_, std::vector<std::string>{"10ABC0"});
  EXPECT_EQ(dialog_->valueMaximum(), 0);
}

TEST_F(DialogTest, OkBuildsTheFieldStringWithCheckDigitAndMarker) {
  struct Case { const char* ai; const char* length; bool variable; bool check; const char* value; std::string field; };
  const Case cases[] = {
      {"10", "20", true, false, "ABC123", "10ABC123" + F},
      {"10", "6", true, false, "ABC123", "10ABC123"},
      {"10", "10", true, true, "1234567890", "1012345678905"},  // the raised maximum lets the digit in
      {"10", "10", true, true, "123456789", "101234567895"},
      {"10", "10", true, true, "12345678", "10123456784" + F},
      {"91", "4", false, true, "12A4", "9112A41"},
  };
  showDialog();
  for (const auto& c : cases) {
    dialog_->hide();
    showDialog();
    QTest::keyClicks(ai(), QString::fromLatin1(c.ai));
    QTest::keyClicks(length(), QString::fromLatin1(c.length));
    if (c.variable) QTest::mouseClick(variable(), Qt::LeftButton);
    if (c.check) QTest::mouseClick(check1(), Qt::LeftButton);
    QTest::mouseClick(value(), Qt::LeftButton);
    QTest::keyClicks(value(), QString::fromLatin1(c.value));
    ASSERT_TRUE(ok()->isEnabled()) << c.value;
    QTest::mouseClick(ok(), Qt::LeftButton);
    ASSERT_FALSE(appended_.empty());
    EXPECT_EQ(appended_.back(), c.field) << c.value;
  }
  EXPECT_EQ(appended_.size(), std::size(cases));
}

TEST_F(DialogTest, GoingBackToTheNotListedRowClearsTheDefinition) {
  showDialog();
  clickRow(1);
  QTest::keyClicks(value(), QStringLiteral("123"));
  clickRow(0);
  EXPECT_TRUE(ai()->text().isEmpty());
  EXPECT_TRUE(length()->text().isEmpty());
  EXPECT_TRUE(value()->text().isEmpty());
  EXPECT_TRUE(fixed()->isChecked());
  EXPECT_FALSE(check1()->isChecked());
  EXPECT_FALSE(check2()->isChecked());
  EXPECT_TRUE(definitionEnabled());
  QTest::keyClicks(ai(), QStringLiteral("21"));
  EXPECT_EQ(ai()->text(), QStringLiteral("21"));
}

TEST_F(DialogTest, EveryShowingStartsAfresh) {
  showDialog();
  clickRow(2);
  QTest::keyClicks(value(), QStringLiteral("LOT7"));
  dialog_->hide();
  showDialog();
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_TRUE(ai()->text().isEmpty());
  EXPECT_TRUE(value()->text().isEmpty());
  EXPECT_TRUE(fixed()->isChecked());
  EXPECT_TRUE(definitionEnabled());
  EXPECT_EQ(dialog_->focusWidget(), list());

  // Row 0 selected already: the reset still runs the row fill.
  QTest::keyClicks(ai(), QStringLiteral("10"));
  QTest::keyClicks(length(), QStringLiteral("3"));
  dialog_->hide();
  showDialog();
  EXPECT_TRUE(ai()->text().isEmpty());
  EXPECT_TRUE(length()->text().isEmpty());
}

// Coming back from another application is no new showing.
TEST_F(DialogTest, ReactivationKeepsWhatWasTyped) {
  showDialog();
  clickRow(2);
  QTest::keyClicks(value(), QStringLiteral("LOT7"));
  QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
  QApplication::sendEvent(dialog_.get(), &deactivate);
  QApplication::sendEvent(dialog_.get(), &activate);
  EXPECT_EQ(value()->text(), QStringLiteral("LOT7"));
  EXPECT_EQ(list()->currentRow(), 2);
}

TEST_F(DialogTest, TakesAFortyThousandCharacterValueWithItsCheckDigit) {
  showDialog();
  QTest::keyClicks(ai(), QStringLiteral("10"));
  QTest::keyClicks(length(), QStringLiteral("0"));
  QTest::mouseClick(variable(), Qt::LeftButton);
  QTest::mouseClick(check1(), Qt::LeftButton);
  paste(value(), QString(40000, QLatin1Char('9')));
  ASSERT_EQ(value()->text().size(), 40000);
  QTest::mouseClick(ok(), Qt::LeftButton);
  ASSERT_EQ(appended_.size(), 1u);
  EXPECT_EQ(appended_[0], "10" + std::string(40000, '9') + "0");
}

TEST_F(DialogTest, EscapeCancelsAndAddsNothing) {
  const int result = runModal([this] {
    clickRow(1);
    QTest::keyClicks(value(), QStringLiteral("0950110153000"));
    QTest::keyClick(value(), Qt::Key_Escape);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(appended_.empty());
  EXPECT_FALSE(dialog_->windowDestroyed());
  EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(DialogTest, OkInsideTheModalLoop) {
  const int result = runModal([this] {
    clickRow(2);
    QTest::keyClicks(value(), QStringLiteral("ABC123"));
    QTest::keyClick(value(), Qt::Key_Enter);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(appended_, std::vector<std::string>{"10ABC123" + F});
  EXPECT_FALSE(dialog_->windowDestroyed());
}

TEST_F(DialogTest, EnterDoesNothingWhileOkIsDisabled) {
  showDialog();
  clickRow(1);
  ASSERT_FALSE(ok()->isEnabled());
  QTest::keyClick(value(), Qt::Key_Return);
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_TRUE(appended_.empty());
}

TEST_F(DialogTest, TheCloseBoxDestroysTheWindowAndAddsNothing) {
  const int result = runModal([this] {
    clickRow(1);
    QTest::keyClicks(value(), QStringLiteral("0950110153000"));
    dialog_->close();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(appended_.empty());
  EXPECT_TRUE(dialog_->windowDestroyed());
}

TEST_F(DialogTest, AMissingCatalogueLeavesTheNotListedRow) {
  QFile::remove(dir_.filePath(QStringLiteral("ais.txt")));
  testing::internal::CaptureStderr();
  makeDialog();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("ais.txt not found (looked for " + (catalogueDir() / "ais.txt").string() + ")"),
            std::string::npos)
      << said;
  ASSERT_EQ(list()->count(), 1);
  showDialog();
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_TRUE(ok()->isEnabled());
}

// Every place tried is named, in the order tried; the first that holds the
// file is read.
TEST_F(DialogTest, TheDialogTriesEachPlaceInTurn) {
  const std::filesystem::path first = catalogueDir() / "first" / "ais.txt";
  const std::filesystem::path second = catalogueDir() / "second" / "ais.txt";
  const auto dialogOver = [&] {
    return std::make_unique<field_editor::FOchamp>(
        nullptr, [](const std::string&) {}, [&] { return std::vector<std::filesystem::path>{first, second}; });
  };
  testing::internal::CaptureStderr();
  auto missing = dialogOver();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("(looked for " + first.string() + " and " + second.string() + ")"), std::string::npos) << said;
  EXPECT_EQ(missing->findChild<QListWidget*>(QStringLiteral("COliste"))->count(), 1);

  std::filesystem::create_directories(second.parent_path());
  std::ofstream(second, std::ios::binary) << testsupport::kSmallCatalogue;
  testing::internal::CaptureStderr();
  auto found = dialogOver();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(found->catalogueEntries().entries().size(), 5u);
}

TEST_F(DialogTest, AGoodCatalogueSaysNothing) {
  testing::internal::CaptureStderr();
  makeDialog();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
