/*
 * Drives the window's Add dialog with mouse and keys, then checks the listed fields, the two boxes
 * that show the symbol, and the clipboard. The steps passed to add() run inside the dialog's modal
 * loop, so they must end by leaving the dialog; the checks after add() see the window once it has
 * been left. Each test starts with a new window and a small catalogue, but within a test the
 * dialog outlives OK, Cancel and Escape until its close box is used. Expected symbols come from
 * calling the encoder directly, and the drawn bars are decoded from their pixels as a separate
 * check.
 */
#include <gtest/gtest.h>

#include <QClipboard>

#include "encoder/ean128.h"
#include "platform/text_codec.h"
#include "tests/composition/add_flow.h"
#include "tests/support/bar_decode.h"
#include "tests/support/codes.h"

namespace {

using testsupport::AddFlowTest;
const std::string F = testsupport::kFnc1Text;

// Pick (01), type, OK; pick (10), type, OK; see the bars; Copy.
TEST_F(AddFlowTest, TheWholeJob) {
  // Row 0 is the not-listed row, so the catalogue starts at row 1. The check digit is not typed:
  // the weighted sum of 0950110153000 is 47, so a 3 is added.
  addFromRow(1, QStringLiteral("0950110153000"));
  addFromRow(2, QStringLiteral("ABC123"));
  ASSERT_EQ(rows(), (QStringList{QStringLiteral("0109501101530003"), platform::toQString("10ABC123" + F)}));

  // The batch row ends in FNC1 because its length is variable, yet the expected symbol has none
  // there: at the end of the data no field follows to be separated.
  const std::string symbol = encoder::ean128(F + "0109501101530003" + "10ABC123");
  ASSERT_FALSE(symbol.empty());
  EXPECT_EQ(windowControl<composition::CodeTextBox>("label5")->codes(), symbol);
  EXPECT_EQ(windowControl<composition::BarBox>("label1")->codes(), symbol);

  const std::vector<std::string> read = testsupport::decodeCode128(barBoxPicture());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front(), "010950110153000310ABC123");

  // Replaces whatever the clipboard held, so the symbol found below can only come from the button.
  QApplication::clipboard()->setText(QStringLiteral("something else"));
  QTest::mouseClick(windowControl<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_EQ(platform::toCodes(QApplication::clipboard()->text()), symbol);
}

// The catalogue that ships beside the program, as the build puts it there.
TEST_F(AddFlowTest, TheShippedCatalogueGivesTheSameJob) {
  // The fixture's window reads the small catalogue, so it is destroyed and another is built on the
  // shipped file. add() and rows() go through window_ and follow the change.
  window_.reset();
  composition::WindowServices services;
  services.cataloguePlaces = [] { return std::vector<std::filesystem::path>{EAN128_APP_DIR "/ais.txt"}; };
  window_ = std::make_unique<composition::FOean128>(std::move(services));
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));

  const auto pick = [this](const QString& ai, const QString& value) {
    add([&](field_editor::FOchamp& d) {
      auto* list = d.findChild<QListWidget*>(QStringLiteral("COliste"));
      // A failed ASSERT leaves only this callback, with the dialog still shown; the guard timer in
      // add() then cancels it.
      ASSERT_GT(list->count(), 100);
      // Rows begin with the AI padded to five columns. Searching for "10" with its three spaces
      // keeps longer AIs that start with 10 from matching.
      const QList<QListWidgetItem*> found = list->findItems(ai.leftJustified(5, QLatin1Char(' ')), Qt::MatchStartsWith);
      ASSERT_FALSE(found.isEmpty()) << ai.toStdString();
      // An item out of view has its rectangle outside the viewport, and the click would miss it.
      list->scrollToItem(found.front());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
      auto* box = d.findChild<QLineEdit*>(QStringLiteral("COvaleur"));
      ASSERT_EQ(d.focusWidget(), box);
      QTest::keyClicks(box, value);
      QTest::keyClick(box, Qt::Key_Return);
    });
  };
  pick(QStringLiteral("01"), QStringLiteral("0950110153000"));
  pick(QStringLiteral("10"), QStringLiteral("ABC123"));
  ASSERT_EQ(rows(), (QStringList{QStringLiteral("0109501101530003"), platform::toQString("10ABC123" + F)}));
  const std::vector<std::string> read = testsupport::decodeCode128(barBoxPicture());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front(), "010950110153000310ABC123");
}

TEST_F(AddFlowTest, TheDialogIsModalOverTheMainWindow) {
  add([&](field_editor::FOchamp& d) {
    EXPECT_EQ(d.parentWidget(), window_.get());
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), &d);
    d.findChild<QPushButton*>(QStringLiteral("BTannuler"))->click();
  });
  // Cancel hides the dialog without destroying it, so dialog() still finds it.
  EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(AddFlowTest, EscapeAddsNothingAndTheWindowStillRefreshes) {
  addFromRow(1, QStringLiteral("0950110153000"));
  auto* plain = windowControl<composition::CodeTextBox>("label5");
  const QString symbol = plain->text();
  // Plants a wrong text, so that finding the old symbol again proves the box was rewritten after
  // Escape.
  plain->setCodes("stale");
  add([](field_editor::FOchamp& d) {
    auto* box = d.findChild<QLineEdit*>(QStringLiteral("COvaleur"));
    // Down moves from the not-listed row to the GTIN row. With all 13 digits typed the field is
    // complete, and only Escape keeps it out of the list.
    QTest::keyClick(d.findChild<QListWidget*>(QStringLiteral("COliste")), Qt::Key_Down);
    QTest::keyClicks(box, QStringLiteral("1234567890123"));
    QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(rows().size(), 1);
  EXPECT_EQ(plain->text(), symbol);
}

TEST_F(AddFlowTest, OkOnTheEmptyDialogListsAnEmptyField) {
  // Return in the list acts as OK. With no AI and no value, the field is listed as an empty string
  // and gives no symbol.
  add([](field_editor::FOchamp& d) { QTest::keyClick(d.findChild<QListWidget*>(QStringLiteral("COliste")), Qt::Key_Return); });
  EXPECT_EQ(rows(), QStringList{QString()});
  EXPECT_TRUE(windowControl<composition::CodeTextBox>("label5")->codes().empty());
}

// OK and Cancel keep the dialog and its catalogue; the close box does not.
TEST_F(AddFlowTest, AfterTheCloseBoxTheNextAddReadsTheCatalogueAnew) {
  add([](field_editor::FOchamp& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  const field_editor::FOchamp* first = dialog();
  // Written while the hidden dialog still holds the first catalogue: that one shows 3 rows, this
  // one will show 4, each counting the not-listed row.
  writeCatalogue("21\tSERIAL\t20\t0\t0\t1\r\n00\tSSCC\t17\t1\t1\t0\r\n10\tBATCH/LOT\t20\t0\t0\t1\r\n");
  add([](field_editor::FOchamp& d) {
    EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("COliste"))->count(), 3);  // not read again
    d.close();
  });
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(dialog(), nullptr);

  add([&](field_editor::FOchamp& d) {
    EXPECT_NE(&d, first);
    auto* list = d.findChild<QListWidget*>(QStringLiteral("COliste"));
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("21   SERIAL"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("CoAI"))->text(), QStringLiteral("00"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("COlg"))->text(), QStringLiteral("17"));
    auto* box = d.findChild<QLineEdit*>(QStringLiteral("COvaleur"));
    QTest::keyClicks(box, QStringLiteral("37610425002123456"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  // The sum for 37610425002123456 is 101, so the check digit is 9. The length is fixed, so no FNC1
  // follows.
  EXPECT_EQ(rows(), QStringList{QStringLiteral("00376104250021234569")});
}

}  // namespace
