// Code EAN128: starts the main window; the program lives as long as it does.

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/app_icon.h"
#include "app/command_line.h"
#include "composition/main_window.h"
#include "platform/fonts.h"

namespace {

// While the toolkit connects to the display, its messages wait here: when
// there is none it gives up with a fatal error, and the user gets one line
// of ours instead of its abort.
QtMessageHandler toolkitHandler = nullptr;
QList<QPair<QtMsgType, QString>> heldMessages;

void holdStartMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(app::noDisplayText().c_str(), stderr);
    std::fflush(stderr);
    _exit(1);
  }
  heldMessages.append({type, message});
}

void replayStartMessages() {
  qInstallMessageHandler(toolkitHandler);
  for (const auto& [type, message] : heldMessages) {
    switch (type) {
      case QtDebugMsg: qDebug("%s", qUtf8Printable(message)); break;
      case QtInfoMsg: qInfo("%s", qUtf8Printable(message)); break;
      default: qWarning("%s", qUtf8Printable(message)); break;
    }
  }
  heldMessages.clear();
}

// --help and --version: a write that fails is said, with exit status 1.
int answer(const std::string& text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0) return 0;
  const std::string line = std::string("code-ean128: cannot write to standard output: ") +
                           std::strerror(errno != 0 ? errno : EIO) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  switch (app::readCommandLine(argc, argv)) {
    case app::Request::Help: return answer(app::usageText());
    case app::Request::Version: return answer(app::versionText());
    case app::Request::Window: break;
  }
  // The toolkit sees the program's name alone: -style, -reverse, -platform
  // and the like change nothing.
  static char programName[] = "code-ean128";
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : programName, nullptr};
  toolkitHandler = qInstallMessageHandler(holdStartMessages);
  QApplication application(toolkitArgc, toolkitArgv);
  replayStartMessages();

  QApplication::setApplicationName(QStringLiteral("Code EAN128"));
  // Ties the windows to the menu entry, named after the AppStream ID: its
  // name and icon in docks and task switchers.
  QGuiApplication::setDesktopFileName(QStringLiteral(EAN128_APP_ID));
  QApplication::setWindowIcon(app::barCodeIcon());
  // Closing the main window ends the program; hidden dialogs keep nothing alive.
  QApplication::setQuitOnLastWindowClosed(true);
  platform::registerBarcodeFont();

  composition::FOean128 window;
  window.show();
  return QApplication::exec();
}
