// The two result boxes on their own: label5's selection, copy and scrolling
// driven by real key and mouse events; label1's bars against the font's own
// glyphs; what both tell screen readers.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "composition/bar_box.h"
#include "composition/code_text_box.h"
#include "encoder/ean128.h"
#include "platform/fonts.h"
#include "platform/text_codec.h"
#include "tests/support/bar_decode.h"
#include "tests/support/codes.h"

using composition::BarBox;
using composition::CodeTextBox;

namespace {

// The FNC1 code as text. It fills one place in the codes, and the offsets used below count it as
// one character.
const std::string F = testsupport::kFnc1Text;

// Delivers the event straight to the widget, so its handler has run by the time this returns. Qt
// keeps two button values apart: the button that caused the event, which is none for a move, and
// the buttons still held afterwards. A drag therefore passes LeftButton in buttons for the press
// and the moves, and NoButton for the release.
void sendMouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
  const QPointF local(x, w->height() / 2);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, modifiers);
  QApplication::sendEvent(w, &event);
}

// A shown, focused box holding codes, with a copier that records instead of touching the
// clipboard. Each test gets a fresh one, so caret and selection start anew.
class TextBox : public ::testing::Test {
 protected:
  void SetUp() override {
    box = std::make_unique<CodeTextBox>();
    box->resize(353, 25);
    // Ctrl+C ends up here. Returning true reports a successful copy; the lambda holds the
    // fixture's address, which is valid because the fixture owns the box.
    box->setCopier([this](const std::string& codes) {
      copies.push_back(codes);
      return true;
    });
    box->show();
    // Fatal on purpose: the tests measure geometry and send real keys, which means little before
    // the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    box->setCodes(codes);
    box->setFocus();
  }
  // The middle of character i, for a hit that must land inside it.
  int midX(std::size_t i) { return box->characterRect(i).center().x(); }
  // The left edge of character i, which is also the caret position i between i-1 and i. A drag
  // from leftX(1) to leftX(4) thus takes characters 1 to 3.
  int leftX(std::size_t i) { return box->characterRect(i).left(); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(box.get(), k, m); }

  // Thirteen characters in three words: "ab" at 0, "cd" at 3 with FNC1 at 5 and "ef" at 6, then
  // "ghij" at 9. The offsets in the tests are counted from this string.
  const std::string codes = "ab cd" + F + "ef ghij";
  std::unique_ptr<CodeTextBox> box;
  std::vector<std::string> copies;
};

}  // namespace

TEST_F(TextBox, KeyboardSelectsAndCtrlCCopiesTheSelectedCodes) {
  struct Step {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    std::string selected;
  };
  // The steps share one box, and each starts from the caret and anchor the last one left, so their
  // order matters. Step two extends the "ab" of step one from anchor 0 to the end. In step four
  // End and Left put the caret at 12, so Shift+Home takes all but the last character. In step six
  // three Rights from Home reach 3, and three more with Shift take 3 to 5, "cd" and FNC1.
  const Step steps[] = {
      {"shift+right twice from the start", {{Qt::Key_Home, {}}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, "ab"},
      {"shift+end to the end", {{Qt::Key_End, Qt::ShiftModifier}}, codes},
      {"a plain arrow drops the selection", {{Qt::Key_Left, {}}}, ""},
      {"shift+home back from the end", {{Qt::Key_End, {}}, {Qt::Key_Left, {}}, {Qt::Key_Home, Qt::ShiftModifier}}, codes.substr(0, codes.size() - 1)},
      {"ctrl+shift+left takes a word", {{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}}, "ghij"},
      {"the FNC1 code is one character", {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, "cd" + F},
      {"ctrl+a selects everything", {{Qt::Key_A, Qt::ControlModifier}}, codes},
  };
  for (const Step& step : steps) {
    for (const auto& [k, m] : step.keys) key(k, m);
    EXPECT_EQ(box->selectedCodes(), step.selected) << step.name;
    // Cleared at each step, so that the count below is of this step's Ctrl+C alone.
    copies.clear();
    key(Qt::Key_C, Qt::ControlModifier);
    if (step.selected.empty()) {
      EXPECT_TRUE(copies.empty()) << step.name;  // nothing selected: the clipboard stays as it was
    } else {
      // Fatal, because front() on an empty vector is undefined.
      ASSERT_EQ(copies.size(), 1u) << step.name;
      EXPECT_EQ(copies.front(), step.selected) << step.name;
    }
  }
  // None of the keys above may have edited the text: the box is read-only.
  EXPECT_EQ(box->codes(), codes);
}

TEST_F(TextBox, TheMouseSelectsByDraggingShiftClickAndDoubleClick) {
  sendMouse(box.get(), QEvent::MouseButtonPress, leftX(1), Qt::LeftButton);
  sendMouse(box.get(), QEvent::MouseMove, leftX(4), Qt::LeftButton);
  sendMouse(box.get(), QEvent::MouseButtonRelease, leftX(4), Qt::NoButton);
  EXPECT_EQ(box->selectedCodes(), "b c");

  // Shift+click moves the caret and keeps the anchor the drag set at 1. The selection grows to
  // characters 1 to 6, ending before the "f" at 7.
  sendMouse(box.get(), QEvent::MouseButtonPress, leftX(7), Qt::LeftButton, Qt::ShiftModifier);
  sendMouse(box.get(), QEvent::MouseButtonRelease, leftX(7), Qt::NoButton, Qt::ShiftModifier);
  EXPECT_EQ(box->selectedCodes(), "b cd" + F + "e");

  // Character 9 is the "g". The double click takes the word around it, replacing the earlier
  // selection.
  QTest::mouseDClick(box.get(), Qt::LeftButton, {}, QPoint(midX(9), box->height() / 2));
  EXPECT_EQ(box->selectedCodes(), "ghij");

  // A click alone selects nothing.
  QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(leftX(2), box->height() / 2));
  // The press lands on the edge before character 2, so the caret goes there and the anchor with
  // it.
  EXPECT_EQ(box->selectedCodes(), "");
  EXPECT_EQ(box->caretPosition(), 2u);
}

TEST_F(TextBox, TabIntoTheBoxSelectsItAllAndLeavingDropsTheSelection) {
  QWidget window;
  QPushButton before(&window);
  // The window owns this box and deletes it; the button, a local declared after the window, is
  // destroyed before it and leaves its child list.
  auto* inWindow = new CodeTextBox(&window);
  inWindow->setCodes(codes);
  QWidget::setTabOrder(&before, inWindow);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // QApplication::focusWidget() looks at the active window, so without this the assertion on the
  // focus could see no widget at all.
  window.activateWindow();
  before.setFocus();
  QTest::keyClick(&before, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), inWindow);
  EXPECT_EQ(inWindow->selectedCodes(), codes);
  // With two widgets in the tab chain, a second Tab wraps round to the button, and the box loses
  // the focus.
  QTest::keyClick(inWindow, Qt::Key_Tab);
  EXPECT_EQ(inWindow->selectedCodes(), "");
}

// A symbol many times wider than the box: the caret drags the text along,
// and what shows is the part around it.
TEST_F(TextBox, ALongLineScrollsToFollowTheCaret) {
  // Three thousand letters at a box width of 353 pixels leave nearly the whole line out of view.
  const std::string symbol = encoder::ean128(F + "10" + std::string(3000, 'A'));
  box->setCodes(symbol);
  // characterRect() answers in the box's coordinates after scrolling, so a character out of view
  // has a rectangle outside this one.
  const QRect inside = box->contentsRect();
  EXPECT_TRUE(inside.contains(box->characterRect(0).center()));
  EXPECT_FALSE(inside.contains(box->characterRect(symbol.size() - 1).center()));

  key(Qt::Key_End);
  EXPECT_EQ(box->caretPosition(), symbol.size());
  EXPECT_TRUE(inside.contains(box->characterRect(symbol.size() - 1).center()));
  EXPECT_FALSE(inside.contains(box->characterRect(0).center()));

  // Dragging past the left end walks back a character at a time.
  const std::size_t before = box->characterAt(QPoint(inside.left() + 3, inside.center().y()));
  // The press in the middle sets the anchor. Each move to x = -20, left of the box, must then
  // carry the caret and the view further left, even though the pointer itself stays put.
  sendMouse(box.get(), QEvent::MouseButtonPress, inside.center().x(), Qt::LeftButton);
  for (int i = 0; i < 10; ++i) sendMouse(box.get(), QEvent::MouseMove, -20, Qt::LeftButton);
  sendMouse(box.get(), QEvent::MouseButtonRelease, -20, Qt::NoButton);
  EXPECT_LT(box->characterAt(QPoint(inside.left() + 3, inside.center().y())), before);
  // The selection runs from the middle of the view to beyond its old left edge, hence more
  // characters than the ten moves.
  EXPECT_GT(box->selectedCodes().size(), 10u);

  // With Shift held the caret still pulls the view along, here all the way back to the start.
  key(Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_TRUE(inside.contains(box->characterRect(0).center()));
}

// What the box paints is the codes in the box's font, as a label shows them.
TEST_F(TextBox, PaintsItsCodesAsTheFontDrawsThem) {
  box->setCodes("0123 ABC xyz");
  // Without the focus there is no caret or focus mark that could be counted as ink.
  box->clearFocus();
  // Character rectangles are used below as pixel positions in this image, which fits at a device
  // pixel ratio of 1.
  const QImage shot = box->grab().toImage();
  const QRect first = box->characterRect(0);
  // The last of the twelve characters, "z".
  const QRect last = box->characterRect(11);
  // Ink inside the characters' boxes, none right of the last one.
  const auto inkIn = [&](QRect r) {
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) dark += qGray(shot.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(inkIn(first), 0);
  EXPECT_GT(inkIn(last), 0);
  // Starts two pixels right of the "z", to leave room for smoothed edges, and stops five short of
  // the contents' right edge, to stay clear of the frame.
  const QRect after(last.right() + 2, first.top(), box->contentsRect().right() - last.right() - 6, first.height());
  EXPECT_EQ(inkIn(after), 0);
  // Two pixels of tolerance, since the rectangles are whole pixels while the font's advance is
  // fractional.
  EXPECT_NEAR(last.right() - first.left(),
              QFontMetricsF(box->font()).horizontalAdvance(QStringLiteral("0123 ABC xyz")), 2);
}

TEST_F(TextBox, ATrailingActionShowsOnlyWhileVisibleAndAnswersClicks) {
  QAction action(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning), QString(), box.get());
  action.setToolTip(QStringLiteral("two findings"));
  // Hidden before it is added, to see that the button takes over the action's state at that moment
  // and not just later changes.
  action.setVisible(false);
  box->addTrailingAction(&action);
  auto* button = box->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());

  action.setVisible(true);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->toolTip(), QStringLiteral("two findings"));
  EXPECT_LE(button->geometry().right(), box->width());
  EXPECT_GT(button->geometry().left(), box->width() / 2);
  // A click on the icon must not take the focus from the text, nor Tab stop there.
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  int triggered = 0;
  QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(triggered, 1);

  // Text does not run under the icon.
  box->setCodes(std::string(200, 'W'));
  // One pixel left of the button is the last place where text may show. The line of 200 wide
  // letters is far longer than the box, so it would reach under the icon if the box did not hold
  // it back.
  const std::size_t lastShown = box->characterAt(QPoint(button->geometry().left() - 1, box->height() / 2));
  EXPECT_LT(box->characterRect(lastShown).left(), button->geometry().left());

  action.setVisible(false);
  EXPECT_FALSE(button->isVisible());
}

TEST_F(TextBox, TellsScreenReadersItsTextCaretAndSelection) {
  // Qt owns the interface and keeps it with the widget, so the test does not delete it.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_TRUE(a->state().readOnly);
  EXPECT_TRUE(a->state().focusable);
  EXPECT_FALSE(a->state().multiLine);
  EXPECT_EQ(a->text(QAccessible::Value), platform::toQString(codes));
  QAccessibleTextInterface* t = a->textInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->characterCount(), static_cast<int>(codes.size()));
  // The end offset is exclusive: 3 to 6 gives characters 3, 4 and 5.
  EXPECT_EQ(t->text(3, 6), platform::toQString("cd" + F));

  key(Qt::Key_Home);
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Right, Qt::ShiftModifier);
  // The caret is the moving end of the selection, so it stands at 2 while the anchor stays at 0.
  EXPECT_EQ(t->cursorPosition(), 2);
  ASSERT_EQ(t->selectionCount(), 1);
  int start = -1, end = -1;
  t->selection(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);

  // A reader that selects selects in the box.
  t->setSelection(0, 6, 8);
  // Characters 6 and 7. The selection made through the interface must be the box's own, the one
  // Ctrl+C copies.
  EXPECT_EQ(box->selectedCodes(), "ef");
  const QRect r = t->characterRect(6);
  // Point and offset must be inverse to each other, or a reader would speak another character than
  // the one pointed at.
  EXPECT_EQ(t->offsetAtPoint(r.center()), 6);
  // Offsets outside the text are clamped, never read past it.
  EXPECT_EQ(t->text(-5, 1000), platform::toQString(codes));
}

// The context menu speaks both languages, as the window's captions, and its
// entries do what they say.
TEST_F(TextBox, TheContextMenuIsBilingual) {
  QStringList captions;
  // Queued before the menu opens: sendEvent() below returns once the menu is closed, so this has
  // to run from the menu's own event loop to read it and close it.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // In a lambda a fatal assertion leaves the lambda alone; the empty captions then fail the
    // comparison below as well.
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) captions << action->text();
    }
    menu->actions().last()->trigger();  // Select all
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box.get(), &event);
  EXPECT_EQ(captions, (QStringList{QStringLiteral("&Copier / Copy"), QStringLiteral(u"&Tout s\u00E9lectionner / Select all")}));
  EXPECT_EQ(box->selectedCodes(), codes);
}

namespace {

// A shown bar box in the bar-code font, whose picture can be taken with either way of drawing the
// bars.
class Bars : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered first, so that the font asked for two lines down is known to Qt.
    platform::registerBarcodeFont();
    box = std::make_unique<BarBox>();
    box->setFont(platform::barcodeFont(96));
    box->resize(777, 193);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  }
  // Takes the viewport alone, without frame or scroll bar. Both ways of drawing are converted to
  // one pixel format, so that comparing the images compares their pixels.
  QImage shot(bool patterns) {
    box->setPatternBars(patterns);
    return box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Adds 50 white pixels at each side and 10 above and below. A bar-code reader needs the quiet
  // zone at the sides to find where the symbol starts and stops.
  static QImage padded(const QImage& shot) {
    QImage out(shot.width() + 100, shot.height() + 20, QImage::Format_RGB32);
    out.fill(Qt::white);
    // The painter is a temporary and ends with this statement, before the image is returned.
    QPainter(&out).drawImage(50, 10, shot);
    return out;
  }
  std::unique_ptr<BarBox> box;
};

}  // namespace

// The rectangles drawn from the pattern table are the font's glyphs, pixel
// for pixel, wherever the view starts; both decode to the data string.
TEST_F(Bars, PatternBarsAreTheFontsGlyphs) {
  struct Case {
    const char* name;
    std::string data;
    int scroll;
  };
  const Case cases[] = {
      {"short, from the start", F + "0112345678901231", 0},
      {"code sets B and C", F + "10A B" + F + "21~x", 0},
      {"scrolled into the middle of a character", F + "10" + std::string(60, 'Q'), 1001},
  };
  for (const Case& c : cases) {
    box->setCodes(encoder::ean128(c.data));
    ASSERT_TRUE(box->drawsPatternBars() || !box->codes().empty());
    // Set after the codes, because the bar's range follows the length of the line and a value
    // beyond the range is cut to it.
    box->horizontalScrollBar()->setValue(c.scroll);
    const QImage rects = shot(true);
    EXPECT_TRUE(box->drawsPatternBars()) << c.name;
    const QImage glyphs = shot(false);
    EXPECT_FALSE(box->drawsPatternBars()) << c.name;
    EXPECT_EQ(rects, glyphs) << c.name;
    // A scrolled view cuts off the start of the symbol, so only the unscrolled cases can be
    // decoded.
    if (c.scroll == 0) {
      const std::vector<std::string> read = testsupport::decodeCode128(padded(rects));
      ASSERT_EQ(read.size(), 1u) << c.name;
      EXPECT_EQ(read.front(), testsupport::zbarReading(c.data)) << c.name;
    }
  }
}

TEST_F(Bars, AnotherFontDrawsItsOwnGlyphs) {
  box->setFont(QApplication::font());
  box->setCodes("ABC");
  EXPECT_FALSE(box->drawsPatternBars());
  // Asks for pattern bars all the same. Just the presence of dark pixels is checked, not which
  // glyphs they form.
  const QImage picture = shot(true);
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 128;
  EXPECT_GT(dark, 0);
}

// Keys move the caret as in a text box; the line scrolls to keep it in view.
TEST_F(Bars, AClickIsReportedAndKeysMoveTheCaretAlongTheLine) {
  box->setCodes(encoder::ean128(F + "10" + std::string(200, 'A')));
  int clicks = 0;
  QObject::connect(box.get(), &BarBox::clicked, [&] { ++clicks; });
  QTest::mouseClick(box->viewport(), Qt::LeftButton);
  // A right click is sent as well and must not be counted.
  QTest::mouseClick(box->viewport(), Qt::RightButton);
  EXPECT_EQ(clicks, 1);

  QScrollBar* bar = box->horizontalScrollBar();
  box->setFocus();
  QTest::keyClick(box.get(), Qt::Key_End);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(box->caretPosition(), box->codes().size());
  QTest::keyClick(box.get(), Qt::Key_Left);
  EXPECT_EQ(box->caretPosition(), box->codes().size() - 1);
  QTest::keyClick(box.get(), Qt::Key_Home);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(box->caretPosition(), 0u);
  // One Right for each code walks the caret from 0 to the end, and the view has to keep up until
  // the bar is at its maximum.
  for (std::size_t k = 0; k < box->codes().size(); ++k) QTest::keyClick(box.get(), Qt::Key_Right);
  EXPECT_EQ(bar->value(), bar->maximum());
  QTest::keyClick(box.get(), Qt::Key_Home);
  QTest::keyClick(box.get(), Qt::Key_PageDown);
  // A page is the viewport's width, cut to the maximum when the line has less than that left to
  // scroll.
  EXPECT_EQ(bar->value(), std::min(bar->maximum(), box->viewport()->width()));
}

TEST_F(Bars, TellScreenReadersTheSymbolString) {
  const std::string symbol = encoder::ean128(F + "10ABC");
  box->setCodes(symbol);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_TRUE(a->state().readOnly);
  // Unlike the text box, this one reports itself as multi-line.
  EXPECT_TRUE(a->state().multiLine);
  EXPECT_EQ(a->text(QAccessible::Value), platform::toQString(symbol));
  ASSERT_NE(a->textInterface(), nullptr);
  EXPECT_EQ(a->textInterface()->text(0, 1), platform::toQString(symbol.substr(0, 1)));
  EXPECT_EQ(a->textInterface()->selectionCount(), 0);
}
