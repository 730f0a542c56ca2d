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

#include <X11/Xlib.h>

namespace {

// Whether a window manager has announced itself on the root window, as
// EWMH managers do once they manage the screen.
bool windowManagerRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data) == Success &&
                     count == 1;
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return found;
}

class UnderAWindowManager : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manager_ = new QProcess;
    manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(manager_->waitForStarted()) << "openbox (scripts/install-deps) did not start";
    // A busy machine can take seconds before openbox manages the screen.
    ASSERT_TRUE(QTest::qWaitFor(windowManagerRuns, 30000)) << "openbox did not take the screen";
    // It announces itself before it has finished starting: a window mapped
    // in between may never be framed.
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


// The frame that the window manager put round `window`, as the X server
// sees it: the window's ancestor just below the root. Waits for it to come.
QRect frameOf(QWidget* window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  QRect frame;
  const auto found = [&] {
    ::Window top = static_cast<::Window>(window->winId());
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    while (XQueryTree(display, top, &root, &parent, &children, &count) != 0) {
      if (children != nullptr) XFree(children);
      if (parent == root || parent == 0) break;
      top = parent;
    }
    if (top == static_cast<::Window>(window->winId())) return false;  // not framed yet
    XWindowAttributes a;
    if (XGetWindowAttributes(display, top, &a) == 0) return false;
    frame = QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
    return true;
  };
  EXPECT_TRUE(QTest::qWaitFor(found, 20000)) << "no frame came round the window";
  // The window manager places the frame after it has made it: wait until
  // it holds still.
  QRect last;
  for (int i = 0; i < 100 && (frame != last || i < 2); ++i) {
    last = frame;
    QTest::qWait(100);
    found();
  }
  XCloseDisplay(display);
  return frame;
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
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));
  const QRect mainFrame = frameOf(&window);
  ASSERT_GT(mainFrame.height(), window.height()) << "no title bar: the window manager did not frame the window";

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
  ASSERT_GT(dialogFrame.height(), dialogClient.height()) << "the dialog has no title bar";
  const QPoint centre = window.screen()->availableGeometry().center();
  EXPECT_LE(std::abs(dialogFrame.center().x() - centre.x()), 1) << dialogFrame.x();
  EXPECT_LE(std::abs(dialogFrame.center().y() - centre.y()), 1) << dialogFrame.y();
}
