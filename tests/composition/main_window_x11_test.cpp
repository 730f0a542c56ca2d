// FOean128 on a real X server (Xvfb): the window shows, and what Copy puts
// on the clipboard is read back by a real X11 client, xclip.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QEventLoop>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include "composition/code_text_box.h"
#include "composition/main_window.h"
#include "encoder/ean128.h"
#include "platform/text_codec.h"
#include "tests/composition/window_fixture.h"
#include "tests/support/bar_decode.h"
#include "tests/support/codes.h"
#include "tests/support/x11_input.h"

using windowtest::Window;

namespace {

const std::string F = testsupport::kFnc1Text;

using testsupport::clipboardAs;
using testsupport::xclipOutput;

class MainWindowOnX11 : public ::testing::Test {
 protected:
  // Under load the X server may hand the window the input focus late.
  void SetUp() override {
    testsupport::focusWindow(&*window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->windowHandle()));
  }
  Window window{composition::WindowServices{}};
};

}  // namespace

TEST_F(MainWindowOnX11, ShowsAsATopLevelWindowOfItsFixedSize) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowHandle()->isExposed());
  EXPECT_EQ(window->windowHandle()->minimumSize(), window->windowHandle()->maximumSize());
}

TEST_F(MainWindowOnX11, CopyPutsTheSymbolStringForOtherProgramsToRead) {
  window.addRows({"0112345678901231", "10ABC" + F, "21X"});
  const std::string symbol = encoder::ean128(F + "0112345678901231" + "10ABC" + F + "21X");
  ASSERT_EQ(platform::toCodes(window.textBox()->text()), symbol);

  // Something else is on the clipboard first; Copy clears it.
  auto* before = new QMimeData;
  before->setHtml(QStringLiteral("<b>before</b>"));
  QGuiApplication::clipboard()->setMimeData(before);

  window.click("Command2");
  EXPECT_EQ(QString::fromUtf8(xclipOutput({"-o", "-selection", "clipboard"})), platform::toQString(symbol));
  EXPECT_EQ(clipboardAs("UTF8_STRING"), platform::toQString(symbol).toUtf8());
  // As Latin-1 bytes, the clipboard holds exactly the codes.
  EXPECT_EQ(clipboardAs("STRING").toStdString(), symbol);
  EXPECT_FALSE(clipboardAs("TARGETS").contains("text/html"));
}

// A part of the plain-text box, selected with the keyboard and copied with
// Ctrl+C, is what another program reads.
TEST_F(MainWindowOnX11, CtrlCInThePlainTextBoxCopiesItsSelection) {
  window.addRows({"0112345678901231", "10ABC"});
  const std::string symbol = encoder::ean128(F + "0112345678901231" + "10ABC");
  composition::CodeTextBox* box = window.textBox();
  QTest::mouseClick(box, Qt::LeftButton, {}, box->characterRect(0).center() - QPoint(box->characterRect(0).width() / 2, 0));
  ASSERT_EQ(QApplication::focusWidget(), box);
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboardAs("STRING").toStdString(), symbol.substr(0, 5));
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboardAs("STRING").toStdString(), symbol);
}

// Selecting with the mouse offers the selection to a middle click elsewhere,
// and leaves the clipboard alone.
TEST_F(MainWindowOnX11, ASelectionMadeWithTheMouseIsThePrimarySelection) {
  window.addRows({"0112345678901231", "10ABC"});
  const std::string symbol = encoder::ean128(F + "0112345678901231" + "10ABC");
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  composition::CodeTextBox* box = window.textBox();
  const QRect first = box->characterRect(0);
  const QRect fourth = box->characterRect(3);
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(first.left(), first.center().y()));
  QMouseEvent drag(QEvent::MouseMove, QPointF(fourth.right() + 1, fourth.center().y()),
                   box->mapToGlobal(QPointF(fourth.right() + 1, fourth.center().y())), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(box, &drag);
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(fourth.right() + 1, fourth.center().y()));
  ASSERT_EQ(box->selectedCodes(), symbol.substr(0, 4));
  EXPECT_EQ(xclipOutput({"-o", "-selection", "primary", "-t", "STRING"}).toStdString(), symbol.substr(0, 4));
  EXPECT_EQ(QString::fromUtf8(xclipOutput({"-o", "-selection", "clipboard"})), QStringLiteral("kept"));
}

TEST_F(MainWindowOnX11, CopyWithAnEmptyListPutsTheEmptyText) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  window.click("Command2");
  EXPECT_EQ(clipboardAs("UTF8_STRING"), QByteArray());
}

TEST_F(MainWindowOnX11, TheWindowScreenshotShowsBarsThatZbarReads) {
  const std::vector<std::string> rows = {"0112345678901231", "10ABC"};
  window.addRows(rows);
  const QImage shot = window->grab().toImage();
  const QString path = qEnvironmentVariable("EAN128_WINDOW_SHOT", QStringLiteral("window.png"));
  EXPECT_TRUE(shot.save(path)) << path.toStdString();

  // The bar box sits in the grey window; give it a white quiet zone.
  const QRect box = window.barBox()->viewport()->geometry().translated(window.barBox()->pos());
  QImage padded(box.width() + 100, box.height() + 20, QImage::Format_RGB32);
  padded.fill(Qt::white);
  QPainter(&padded).drawImage(QPoint(50, 10), shot.copy(box));
  const std::vector<std::string> read = testsupport::decodeCode128(padded);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front(), testsupport::zbarReading(F + "0112345678901231" + "10ABC"));
}
