// Where the field dialog comes up under a window manager (openbox on Xvfb):
// centred on the screen with its frame, title bar included.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "composition/main_window.h"

namespace {

class UnderAWindowManager : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manager_ = new QProcess;
    manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(manager_->waitForStarted()) << "openbox (scripts/install-deps) did not start";
    QTest::qWait(1000);
  }
  static void TearDownTestSuite() {
    manager_->terminate();
    manager_->waitForFinished();
    delete manager_;
  }
  static QProcess* manager_;
};

QProcess* UnderAWindowManager::manager_ = nullptr;

// The frame once the window manager has put it round the window.
QRect frameOf(QWidget* window) {
  EXPECT_TRUE(QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 5000))
      << "no frame came round the window";
  return window->frameGeometry();
}

}  // namespace

TEST_F(UnderAWindowManager, TheFieldDialogIsCentredWithItsFrame) {
  QTemporaryDir dir;
  QFile catalogue(dir.filePath(QStringLiteral("ais.txt")));
  ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
  catalogue.write("01\tGTIN\t13\t1\t1\t0\r\n");
  catalogue.close();
  composition::WindowServices services;
  const std::filesystem::path file = QFile::encodeName(catalogue.fileName()).toStdString();
  services.cataloguePlaces = [file] { return std::vector<std::filesystem::path>{file}; };
  composition::FOean128 window(services);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect mainFrame = frameOf(&window);
  ASSERT_GT(window.geometry().top(), mainFrame.top()) << "no title bar: the window manager did not frame the window";

  QRect dialogFrame, dialogClient;
  QTimer::singleShot(0, &window, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialogFrame = frameOf(dialog);
    dialogClient = dialog->geometry();
    dialog->reject();
  });
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("BTajouter")), Qt::LeftButton);
  ASSERT_TRUE(dialogFrame.isValid()) << "the dialog did not show";
  ASSERT_GT(dialogClient.top(), dialogFrame.top());
  const QPoint centre = window.screen()->availableGeometry().center();
  EXPECT_LE(std::abs(dialogFrame.center().x() - centre.x()), 1) << dialogFrame.x();
  EXPECT_LE(std::abs(dialogFrame.center().y() - centre.y()), 1) << dialogFrame.y();
}
