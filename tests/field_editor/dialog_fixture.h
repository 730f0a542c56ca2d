#pragma once
// A field dialog over a small ais.txt in a temporary directory, and the
// means to drive it with keys and the mouse.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field_editor/fochamp.h"

namespace testsupport {

// Rows 1..5 of the dialog's list.
inline const char* const kSmallCatalogue =
    "; a catalogue for the dialog's tests\r\n"
    "01\tGTIN\t13\t1\t1\t0\r\n"
    "10\tBATCH/LOT\t20\t0\t0\t1\r\n"
    "\tNo identifier\t5\t1\t0\t1\r\n"
    "99\tNegative length\t-5\t0\t0\t1\r\n"
    "8200\tPRODUCT URL\t70\t0\t0\t1\r\n";

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    writeCatalogue(kSmallCatalogue);
    makeDialog();
  }

  void writeCatalogue(const std::string& bytes) {
    QFile file(dir_.filePath(QStringLiteral("ais.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  std::filesystem::path catalogueDir() const { return QFile::encodeName(dir_.path()).toStdString(); }
  std::vector<std::filesystem::path> cataloguePlaces() const { return {catalogueDir() / "ais.txt"}; }

  void makeDialog() {
    dialog_ = std::make_unique<field_editor::FOchamp>(
        nullptr, [this](const std::string& field) { appended_.push_back(field); },
        [this] { return cataloguePlaces(); });
  }

  // Shows the dialog without a modal loop: the activation reset runs.
  void showDialog() {
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // exec() with `drive` run inside its loop; a stuck dialog is closed after
  // a few seconds so that no test can hang.
  int runModal(const std::function<void()>& drive) {
    bool timedOut = false;
    QTimer::singleShot(0, dialog_.get(), drive);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, dialog_.get(), [&] {
      timedOut = true;
      dialog_->done(QDialog::Rejected);
    });
    guard.start(5000);
    const int result = dialog_->exec();
    EXPECT_FALSE(timedOut) << "the dialog was still shown after 5 s";
    return result;
  }

  template <typename T>
  T* control(const char* name) const {
    T* found = dialog_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QListWidget* list() const { return control<QListWidget>("COliste"); }
  QLineEdit* ai() const { return control<QLineEdit>("CoAI"); }
  QLineEdit* length() const { return control<QLineEdit>("COlg"); }
  QLineEdit* value() const { return control<QLineEdit>("COvaleur"); }
  QRadioButton* fixed() const { return control<QRadioButton>("Option1"); }
  QRadioButton* variable() const { return control<QRadioButton>("Option2"); }
  QCheckBox* check1() const { return control<QCheckBox>("Check1"); }
  QCheckBox* check2() const { return control<QCheckBox>("Check2"); }
  QPushButton* ok() const { return control<QPushButton>("BToui"); }
  QPushButton* cancel() const { return control<QPushButton>("BTannuler"); }

  std::vector<QWidget*> definitionControls() const {
    return {ai(), length(), control<QLabel>("Label1"), control<QLabel>("Label2"), fixed(), variable(),
            check1(), check2()};
  }
  bool definitionEnabled() const {
    bool all = true, any = false;
    for (QWidget* w : definitionControls()) {
      all = all && w->isEnabled();
      any = any || w->isEnabled();
    }
    EXPECT_EQ(all, any) << "the definition controls go together";
    return all;
  }
  bool valueEnabled() const {
    EXPECT_EQ(value()->isEnabled(), control<QLabel>("Label3")->isEnabled());
    return value()->isEnabled();
  }

  void clickRow(int row) {
    QListWidget* l = list();
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
  }

  // One key event per character, with that character as its text; for
  // characters QTest cannot map to a key.
  static void typeText(QWidget* box, const QString& text) {
    for (char32_t c : text.toStdU32String()) {
      const QString one = QString::fromStdU32String(std::u32string(1, c));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
      QApplication::sendEvent(box, &press);
      QApplication::sendEvent(box, &release);
    }
  }

  static void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }

  QTemporaryDir dir_;
  std::unique_ptr<field_editor::FOchamp> dialog_;
  std::vector<std::string> appended_;
};

}  // namespace testsupport
