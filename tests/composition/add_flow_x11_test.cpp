// The whole job on a real X server: the clipboard is read back by xclip,
// another X11 client, while this program serves it.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "encoder/ean128.h"
#include "platform/text_codec.h"
#include "tests/composition/add_flow.h"
#include "tests/support/bar_decode.h"
#include "tests/support/codes.h"

namespace {

using testsupport::AddFlowTest;
const std::string F = testsupport::kFnc1Text;

// xclip's reading of the clipboard, with this event loop running so that the
// selection owner (this program) can answer it.
QByteArray clipboardAsXclipReadsIt() {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                        QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
  if (!xclip.waitForStarted(5000)) return "xclip did not start";
  QElapsedTimer clock;
  clock.start();
  while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 10000) QTest::qWait(20);
  if (xclip.state() != QProcess::NotRunning) {
    xclip.kill();
    xclip.waitForFinished(1000);
    return "xclip did not finish";
  }
  return xclip.readAllStandardOutput();
}

TEST_F(AddFlowTest, TheWholeJobOnX11) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  addFromRow(1, QStringLiteral("0950110153000"));
  addFromRow(2, QStringLiteral("ABC123"));
  const std::string symbol = encoder::ean128(F + "0109501101530003" + "10ABC123");
  ASSERT_EQ(windowControl<composition::CodeTextBox>("label5")->codes(), symbol);

  const std::vector<std::string> read = testsupport::decodeCode128(barBoxPicture());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front(), "010950110153000310ABC123");

  QTest::mouseClick(windowControl<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_EQ(platform::toCodes(QString::fromUtf8(clipboardAsXclipReadsIt())), symbol);
}

}  // namespace
