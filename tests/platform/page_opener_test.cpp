/*
 * Checks that openPage passes a valid address on to the desktop and drops invalid ones, with a
 * Browser registered as Qt's https handler during the calls.
 */
#include "platform/page_opener.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>

namespace {

// Stands in for the browser: the desktop hands it every https address.
class Browser : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // Qt calls this by the name given to setUrlHandler, so it has to stay a slot taking one QUrl.
  void open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace

TEST(PageOpener, HandsTheAddressToTheDesktopUnchanged) {
  Browser browser;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  const QUrl page(QStringLiteral("https://www.example.org/informatique/codbar-en/codbar.htm"));
  platform::openPage(page);
  // Unset before the assertions, because a failing ASSERT_EQ returns at once and would skip this.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened.front(), page);
}

TEST(PageOpener, AnInvalidAddressOpensNothing) {
  Browser browser;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  platform::openPage(QUrl(QStringLiteral("https://exa mple.org:notaport")));
  platform::openPage(QUrl());
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_TRUE(browser.opened.isEmpty());
}

#include "page_opener_test.moc"
