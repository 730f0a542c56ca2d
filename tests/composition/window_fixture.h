/*
 * Runs the real main window while its copies and page openings land in vectors that a test can
 * read. The services a Platform hands out point back into it, so it has to outlive the Window
 * built from them. Window shows the form and keeps a timer running that dismisses modal dialogs.
 * Tests then reach controls by object name, drive them with mouse events and read the list back
 * through its model.
 */
#pragma once
// A main window with the platform's clipboard and browser replaced by
// recorders, shown and ready for input.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "composition/bar_box.h"
#include "composition/code_text_box.h"
#include "composition/main_window.h"

namespace windowtest {

struct Platform {
  std::vector<std::string> copies;
  // Set to false to play a clipboard that refuses: the copy fails and nothing is recorded.
  bool clipboardTaken = true;
  std::vector<QUrl> opened;

  // The functions capture this object's address, so it must not be moved or copied away while they
  // are in use.
  composition::WindowServices services() {
    composition::WindowServices s;
    s.copyText = [this](const std::string& codes) {
      if (!clipboardTaken) return false;
      copies.push_back(codes);
      return true;
    };
    s.openPage = [this](const QUrl& url) { opened.push_back(url); };
    return s;
  }
};

class Window {
 public:
  explicit Window(composition::WindowServices services) : window_(std::make_unique<composition::FOean128>(std::move(services))) {
    // Whatever Add shows modally is cancelled at once, so a test never waits
    // on a dialog; modalsShown tells whether one came up.
    QObject::connect(&modalGuard_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      // Counted at each tick that finds a dialog, so one that stays open is counted again.
      ++modalsShown;
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    });
    modalGuard_.start(20);
    window_->show();
    window_->activateWindow();
    // A warning, since gtest's fatal assertions cannot be used in a constructor.
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the main window was not exposed");
  }

  composition::FOean128& operator*() { return *window_; }
  composition::FOean128* operator->() { return window_.get(); }

  template <typename T>
  T* control(const char* name) {
    // Null when no child has both this name and this type; the helpers below use the result
    // unchecked.
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  QListView* list() { return control<QListView>("COliste"); }
  composition::BarBox* barBox() { return control<composition::BarBox>("label1"); }
  composition::CodeTextBox* textBox() { return control<composition::CodeTextBox>("label5"); }

  // What COliste shows.
  int rowCount() { return list()->model()->rowCount(); }
  QModelIndex rowIndex(int row) { return list()->model()->index(row, 0); }
  QString rowText(int row) { return rowIndex(row).data().toString(); }
  // Rows the view has selected.
  QModelIndexList selectedRows() { return list()->selectionModel()->selectedRows(); }
  QPushButton* button(const char* name) { return control<QPushButton>(name); }

  int modalsShown = 0;

  void click(const char* buttonName) { QTest::mouseClick(button(buttonName), Qt::LeftButton); }
  void addRows(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) window_->appendRow(row);
    // One refresh after the whole batch.
    window_->CodeRefresh();
  }
  void selectRow(int row) {
    QListView* l = list();
    // A row out of view has its rectangle outside the viewport, where the click would miss it.
    l->scrollTo(rowIndex(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(rowIndex(row)).center());
  }

 private:
  QTimer modalGuard_;
  std::unique_ptr<composition::FOean128> window_;
};

}  // namespace windowtest
