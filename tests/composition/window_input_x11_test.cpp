// The main window under real input on an X server: xdotool's pointer and
// keys go through the X server and Qt's event loop as a user's do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListView>
#include <QScrollBar>

#include "composition/main_window.h"
#include "encoder/ean128.h"
#include "platform/text_codec.h"
#include "tests/composition/window_fixture.h"
#include "tests/support/codes.h"
#include "tests/support/x11_input.h"

using testsupport::at;
using testsupport::xdotool;
using windowtest::Window;

namespace {

const std::string F = testsupport::kFnc1Text;

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    testsupport::focusWindow(&*window);
    QTest::qWait(100);
  }

  QImage listShot() {
    QListView* list = window.list();
    return list->viewport()->grab().toImage();
  }

  windowtest::Platform platform;
  Window window{services()};

 private:
  composition::WindowServices services() {
    composition::WindowServices s = platform.services();
    s.copyText = &platform::copyToClipboard;  // xclip reads what Copy puts
    return s;
  }
};

}  // namespace

// A short row added after a long one leaves the long one as it was: the
// list's picture of it does not change, and scrolling shows its end.
TEST_F(WindowInput, ALongRowStaysWholeAfterAShortOne) {
  const std::string longRow = "10ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" + F;
  window.addRows({longRow});
  QListView* list = window.list();
  QTest::qWait(100);
  const QRect first = list->visualRect(window.rowIndex(0));
  const QImage before = listShot().copy(first);
  ASSERT_TRUE(list->horizontalScrollBar()->isVisible());

  window.addRows({"21X"});
  QTest::qWait(100);
  EXPECT_EQ(list->visualRect(window.rowIndex(0)), first);
  EXPECT_EQ(listShot().copy(first), before) << "the long row changed when the short one came";
  EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
  EXPECT_EQ(window.rowText(0), platform::toQString(longRow));

  // Scrolled to its end by the scroll bar's arrow, the whole row is in view.
  QScrollBar* bar = list->horizontalScrollBar();
  const QPoint rightArrow(bar->width() - 3, bar->height() / 2);
  QStringList clicks = at(bar, rightArrow);
  clicks << "click" << "--repeat" << "80" << "--delay" << "5" << "1";
  xdotool(clicks);
  EXPECT_EQ(bar->value(), bar->maximum());
  const QRect scrolled = list->visualRect(window.rowIndex(0));
  const int textWidth = list->fontMetrics().horizontalAdvance(platform::toQString(longRow));
  EXPECT_LE(scrolled.right(), list->viewport()->width());
  EXPECT_GE(scrolled.width(), textWidth);
}

// Tab reaches the bar-code box, which shows the focus; Shift+End selects to
// the end of the line and Ctrl+C puts it where other programs read it.
TEST_F(WindowInput, TheBarCodeBoxTakesTabShowsTheFocusSelectsAndCopies) {
  const std::vector<std::string> rows = {"0112345678901231", "10ABC"};
  window.addRows(rows);
  const std::string symbol = encoder::ean128(F + rows[0] + rows[1]);
  composition::BarBox* box = window.barBox();
  ASSERT_EQ(QApplication::focusWidget(), window.button("Command2"));
  QTest::qWait(100);
  const QImage unfocused = box->grab().toImage();

  xdotool({"key", "Tab"});
  ASSERT_EQ(QApplication::focusWidget(), box);
  const QImage focused = box->grab().toImage();
  // The frame marks the focus, and a caret stands at the start of the line.
  EXPECT_NE(focused.copy(0, 0, focused.width(), 3), unfocused.copy(0, 0, unfocused.width(), 3));
  const QPoint viewport = box->viewport()->pos();
  EXPECT_NE(focused.copy(viewport.x(), viewport.y(), 8, box->viewport()->height()),
            unfocused.copy(viewport.x(), viewport.y(), 8, box->viewport()->height()));

  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  xdotool({"key", "shift+End", "key", "ctrl+c"});
  EXPECT_EQ(testsupport::clipboardAs("STRING").toStdString(), symbol);
  xdotool({"key", "Home", "key", "shift+Right", "key", "shift+Right", "key", "ctrl+c"});
  EXPECT_EQ(testsupport::clipboardAs("STRING").toStdString(), symbol.substr(0, 2));
  xdotool({"key", "ctrl+a", "key", "ctrl+c"});
  EXPECT_EQ(testsupport::clipboardAs("STRING").toStdString(), symbol);

  // A click still sends the focus to the field list.
  xdotool(at(box->viewport(), QPoint(20, 20)) << "click" << "1");
  EXPECT_EQ(QApplication::focusWidget(), window.list());
}

// Neither box has a vertical scroll bar: the wheel scrolls them sideways.
TEST_F(WindowInput, TheWheelScrollsBothBoxesSideways) {
  window.addRows({"10" + std::string(60, 'A') + F, "21" + std::string(20, 'B')});
  composition::BarBox* bars = window.barBox();
  QScrollBar* bar = bars->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  xdotool(at(bars->viewport(), QPoint(40, 40)) << "click" << "5" << "click" << "5");
  const int down = bar->value();
  EXPECT_GT(down, 0);
  xdotool({"click", "4"});
  EXPECT_LT(bar->value(), down);

  composition::CodeTextBox* text = window.textBox();
  const int start = text->characterRect(0).x();
  xdotool(at(text, QPoint(20, text->height() / 2)) << "click" << "5" << "click" << "5");
  const int scrolled = text->characterRect(0).x();
  EXPECT_LT(scrolled, start);
  xdotool({"click", "4", "click", "4", "click", "4"});
  EXPECT_EQ(text->characterRect(0).x(), start);
}

// A link opens on a click inside it; a press dragged off it opens nothing.
TEST_F(WindowInput, ALinkOpensOnlyOnPressAndReleaseInsideIt) {
  for (const char* name : {"Label6", "Label8"}) {
    auto* link = window.control<QLabel>(name);
    const QPoint inside(link->width() - 10, link->height() / 2);
    platform.opened.clear();
    xdotool(at(link, inside) << "mousedown" << "1" << at(link, inside + QPoint(0, -60)) << "mouseup" << "1");
    EXPECT_TRUE(platform.opened.empty()) << name << ": a press dragged off the link opened it";
    xdotool(at(link, inside) << "mousedown" << "1" << at(link, inside - QPoint(5, 0)) << "mouseup" << "1");
    EXPECT_EQ(platform.opened.size(), 1u) << name;
  }
}
