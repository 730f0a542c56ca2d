#include "field_editor/entry_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <climits>

namespace {

struct Box {
  QLineEdit edit;
  bool digitsOnly = false;
  std::int32_t maximum = 0;
  field_editor::EntryGuard* guard;
  Box() : guard(new field_editor::EntryGuard(&edit, {[this] { return digitsOnly; }, [this] { return maximum; }})) {
    edit.setMaxLength(INT_MAX);
  }
};

// A lower maximum keeps the text the box holds; typing waits for room.
TEST(EntryGuard, ALowerMaximumCutsNothing) {
  Box box;
  QTest::keyClicks(&box.edit, QStringLiteral("ABCDEFG"));
  box.maximum = 3;
  EXPECT_EQ(box.edit.text(), QStringLiteral("ABCDEFG"));
  QTest::keyClicks(&box.edit, QStringLiteral("H"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("ABCDEFG"));
  QTest::keyClick(&box.edit, Qt::Key_Backspace);
  QTest::keyClicks(&box.edit, QStringLiteral("H"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("ABCDEF"));
  for (int i = 0; i < 4; ++i) QTest::keyClick(&box.edit, Qt::Key_Backspace);
  QTest::keyClicks(&box.edit, QStringLiteral("XYZ"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("ABX"));
}

// Typing over a selection at the maximum replaces it.
TEST(EntryGuard, ReplacingASelectionAtTheMaximum) {
  Box box;
  box.maximum = 5;
  QTest::keyClicks(&box.edit, QStringLiteral("12345"));
  box.edit.setSelection(2, 1);
  QTest::keyClicks(&box.edit, QStringLiteral("9"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("12945"));
}

TEST(EntryGuard, ProgramTextPassesUnfiltered) {
  Box box;
  box.digitsOnly = true;
  box.maximum = 2;
  box.guard->assign(QStringLiteral("A1 x"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("A1 x"));
}

TEST(EntryGuard, InsertedTextFollowsTheLiveRule) {
  Box box;
  box.edit.insert(QStringLiteral("a1b2"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("a1b2"));
  box.digitsOnly = true;
  box.edit.insert(QStringLiteral("c3d4"));
  EXPECT_EQ(box.edit.text(), QStringLiteral("a1b234"));
}

TEST(EntryGuard, NoMaximumTakesMoreThanQtDefault) {
  Box box;
  box.edit.insert(QString(40000, QLatin1Char('7')));
  EXPECT_EQ(box.edit.text().size(), 40000);
}

}  // namespace
