// The field dialog's list under real input on an X server (xdotool).

#include <gtest/gtest.h>

#include <QScrollBar>

#include "tests/field_editor/dialog_fixture.h"
#include "tests/support/x11_input.h"

using testsupport::at;
using testsupport::xdotool;

namespace {

class DialogOnX11 : public testsupport::DialogTest {
 protected:
  void SetUp() override {
    testsupport::DialogTest::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    showDialog();
    testsupport::focusWindow(dialog_.get());
  }

  QPoint rowCentre(int row) { return list()->visualItemRect(list()->item(row)).center(); }
};

}  // namespace

// One row stays selected, and the dialog shows that row's entry: Ctrl+click
// and Ctrl+Space on the selected row leave it as it is.
TEST_F(DialogOnX11, CtrlClickOnTheSelectedRowKeepsItAndItsEntry) {
  QWidget* rows = list()->viewport();
  xdotool(at(rows, rowCentre(2)) << "click" << "1");
  ASSERT_EQ(list()->currentRow(), 2);
  ASSERT_EQ(ai()->text(), QStringLiteral("10"));

  xdotool(at(rows, rowCentre(2)) << "keydown" << "ctrl" << "click" << "1" << "keyup" << "ctrl");
  EXPECT_EQ(list()->selectedItems().size(), 1);
  EXPECT_TRUE(list()->item(2)->isSelected());
  EXPECT_EQ(ai()->text(), QStringLiteral("10"));
  EXPECT_EQ(length()->text(), QStringLiteral("20"));
  EXPECT_TRUE(variable()->isChecked());
  EXPECT_FALSE(definitionEnabled());
  EXPECT_TRUE(valueEnabled());

  // Ctrl+Space in the list, and Ctrl+Up to another row, which it selects.
  list()->setFocus();
  xdotool({"key", "ctrl+space"});
  EXPECT_TRUE(list()->item(2)->isSelected());
  list()->setFocus();
  xdotool({"key", "ctrl+Up"});
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_TRUE(list()->item(1)->isSelected());
  EXPECT_EQ(list()->selectedItems().size(), 1);
  EXPECT_EQ(ai()->text(), QStringLiteral("01"));
}
