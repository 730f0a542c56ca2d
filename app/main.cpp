// Code EAN128: starts the main window; the program lives as long as it does.

#include <QApplication>

#include "app/app_icon.h"
#include "composition/main_window.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Code EAN128"));
  // Ties the windows to code-ean128.desktop: its name and icon in docks and
  // task switchers.
  QGuiApplication::setDesktopFileName(QStringLiteral("code-ean128"));
  QApplication::setWindowIcon(app::barCodeIcon());
  // Closing the main window ends the program; hidden dialogs keep nothing alive.
  QApplication::setQuitOnLastWindowClosed(true);
  platform::registerBarcodeFont();

  composition::FOean128 window;
  window.show();
  return QApplication::exec();
}
