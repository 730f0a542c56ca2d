// One run of the program as a user makes it, start to end, for memcheck:
// the window with the shipped catalogue; Add, pick a row, type, OK; Add and
// Escape; Add and the close box; Add on the rebuilt dialog, type an AI by
// hand, OK; Remove; Copy; Close. Exits 0 when every step did what it should.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/app_icon.h"
#include "composition/code_text_box.h"
#include "composition/main_window.h"
#include "field_editor/fochamp.h"
#include "platform/fonts.h"

namespace {

// A failed check is counted and the run goes on; main turns the count into the exit status.
int failures = 0;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "whole_run: %s\n", what);
  ++failures;
}

// findChildren also descends into child dialogs, and a name such as COliste occurs in both the
// main window and the dialog. Comparing window() keeps only the widget that belongs to the given
// window; the result is null when there is none.
template <typename T>
T* own(QWidget* window, const char* name) {
  for (T* found : window->findChildren<T*>(QString::fromLatin1(name)))
    if (found->window() == window) return found;
  return nullptr;
}

// Presses Add and runs `drive` on the dialog while it is shown; a dialog
// left open is cancelled after a while, so the run always ends.
void add(composition::FOean128& window, const std::function<void(field_editor::FOchamp&)>& drive) {
  // Queued before the click, because the click is expected to stay in the dialog's own event loop
  // until the dialog closes. The timer fires inside that loop. The lambda holds drive by
  // reference, so it has to run before add returns.
  QTimer::singleShot(0, &window, [&] {
    auto* dialog = window.findChild<field_editor::FOchamp*>();
    check(dialog != nullptr && dialog->isVisible(), "Add showed no dialog");
    if (dialog != nullptr) drive(*dialog);
  });
  // A local timer, so it is destroyed, and with it the pending timeout, as soon as add returns.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &window, [&] {
    check(false, "the dialog was still shown");
    if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stuck->reject();
  });
  guard.start(60000);
  QTest::mouseClick(own<QPushButton>(&window, "BTajouter"), Qt::LeftButton);
}

void run(composition::FOean128& window) {
  add(window, [](field_editor::FOchamp& d) {
    auto* list = d.findChild<QListWidget*>(QStringLiteral("COliste"));
    // The spaces after the AI belong to the row text, so the match is on the complete AI and not
    // on a longer one that begins with 01.
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("01   "), Qt::MatchStartsWith);
    check(!found.isEmpty(), "no row for AI 01");
    if (found.isEmpty()) return d.reject();
    // The row must be scrolled into view first, or the centre of its rectangle could lie outside
    // the viewport that receives the click.
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    auto* value = d.findChild<QLineEdit*>(QStringLiteral("COvaleur"));
    QTest::keyClicks(value, QStringLiteral("0950110153000"));
    QTest::keyClick(value, Qt::Key_Return);
  });
  add(window, [](field_editor::FOchamp& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  add(window, [](field_editor::FOchamp& d) { d.close(); });
  // A closed dialog must be gone as a child of the window, so that the next Add has to build a new
  // one.
  check(window.findChild<field_editor::FOchamp*>() == nullptr, "the close box left the dialog");
  add(window, [](field_editor::FOchamp& d) {
    QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("CoAI")), QStringLiteral("10"));
    QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("COlg")), QStringLiteral("20"));
    QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("Option2")), Qt::LeftButton);
    auto* value = d.findChild<QLineEdit*>(QStringLiteral("COvaleur"));
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::keyClicks(value, QStringLiteral("ABC123"));
    QTest::keyClick(value, Qt::Key_Return);
  });
  // Only the first and last dialogs were accepted; Escape and the close box must have added
  // nothing.
  check(window.fieldList().rowCount() == 2, "two fields were not listed");

  auto* list = own<QListView>(&window, "COliste");
  // Selects the first row, the one Remove is then expected to take away.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  QTest::mouseClick(own<QPushButton>(&window, "BTretirer"), Qt::LeftButton);
  check(window.fieldList().rowCount() == 1, "Remove did not take the first field away");

  QTest::mouseClick(own<QPushButton>(&window, "Command2"), Qt::LeftButton);
  const QString shown = own<composition::CodeTextBox>(&window, "label5")->text();
  check(!shown.isEmpty() && QApplication::clipboard()->text() == shown, "Copy did not put the symbol on the clipboard");

  // Closes the window; as the last one open, it ends the event loop in main.
  QTest::mouseClick(own<QPushButton>(&window, "Command1"), Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which chooses its platform plugin while being constructed. A
  // value set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setWindowIcon(app::barCodeIcon());
  QApplication::setQuitOnLastWindowClosed(true);
  platform::registerBarcodeFont();

  composition::WindowServices services;
  services.cataloguePlaces = [] { return std::vector<std::filesystem::path>{EAN128_APP_DIR "/ais.txt"}; };
  composition::FOean128 window(std::move(services));
  window.show();
  // Posted so that the steps start once exec is running.
  QTimer::singleShot(0, &window, [&] { run(window); });
  // Longer than the four dialog guards together, 4 x 60 s = 240 s, so a stuck dialog is reported
  // by its own guard first. The exit code 3 also fails the check after exec, and the process then
  // returns 1.
  QTimer::singleShot(300000, &application, [] {
    check(false, "the window did not close");
    QApplication::exit(3);
  });
  const int status = QApplication::exec();
  check(status == 0, "the event loop did not end cleanly");
  return failures == 0 ? 0 : 1;
}
