// The screenshot of the software centre's listing: the window on a real X
// server, holding a bar code of two fields, saved as PNG. The bars in the
// picture must scan, so the listing never shows a broken symbol.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <string>

#include "app/app_icon.h"
#include "composition/main_window.h"
#include "platform/fonts.h"
#include "tests/support/bar_decode.h"

namespace {

const std::string kFnc1 = "\xCF";

TEST(Screenshot, ShowsAScannableBarCodeOfTwoFields) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run it under Xvfb";
  platform::registerBarcodeFont();
  QApplication::setWindowIcon(app::barCodeIcon());
  composition::WindowServices services;
  services.cataloguePlaces = [] { return std::vector<std::filesystem::path>{}; };
  composition::FOean128 window(std::move(services));
  // (01) GTIN and (17) expiry date: as long as the bar box shows whole.
  for (const std::string field : {"0109501101530003", "17260131"}) ASSERT_TRUE(window.appendRow(field));
  window.CodeRefresh();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);  // the first paint with the bar-code font

  const QImage shot = window.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(QStringLiteral(EAN128_SCREENSHOT), "PNG")) << EAN128_SCREENSHOT;
  const auto found = testsupport::decodeCode128(shot);
  ASSERT_EQ(found.size(), 1u) << "the bars in the screenshot do not scan";
  EXPECT_EQ(found[0], testsupport::zbarReading(kFnc1 + "0109501101530003" + "17260131"));
}

}  // namespace
