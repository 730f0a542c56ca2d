/*
 * Copies symbol codes through copyToClipboard and reads the system clipboard back with QClipboard;
 * both tests first put other content there, so anything left over would show.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/text_codec.h"

TEST(Clipboard, PutsTheCodesAsLatin1PlainTextReplacingWhatWasThere) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* before = new QMimeData;
  before->setHtml(QStringLiteral("<b>old</b>"));
  before->setData(QStringLiteral("application/x-other"), "x");
  // The clipboard takes ownership of the object, so the test must not delete it.
  clipboard->setMimeData(before);

  const std::string symbol = "\xD2\xCF" "!,BXnz,?j\xD3";
  ASSERT_TRUE(platform::copyToClipboard(symbol));
  const QMimeData* held = clipboard->mimeData();
  // Stops here on null, since the next lines dereference it.
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->text(), platform::toQString(symbol));
  EXPECT_FALSE(held->hasHtml());
  EXPECT_FALSE(held->hasFormat(QStringLiteral("application/x-other")));
}

TEST(Clipboard, TheEmptyTextEmptiesTheClipboard) {
  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  EXPECT_TRUE(platform::copyToClipboard(""));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}
