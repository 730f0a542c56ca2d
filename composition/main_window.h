#pragma once
// FOean128, the main window: the field list with Add and Remove, the symbol
// string in the bar-code font and as plain text, Copy, Close and the two
// publisher links. The rules live in composition::FieldList; this class
// only wires the controls to them.

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "composition/field_list_model.h"
#include "gs1/finding.h"
#include "platform/clipboard.h"
#include "platform/page_opener.h"

class QAction;
class QLabel;
class QListView;
class QPushButton;

namespace field_editor {
class FOchamp;
}

namespace composition {

class BarBox;
class CodeTextBox;

// What the window asks of the platform; tests put their own in.
struct WindowServices {
  platform::ClipboardWriter copyText = &platform::copyToClipboard;
  platform::PageOpener openPage = &platform::openPage;
  // The files the field dialog tries for "ais.txt"; empty: the program's places.
  std::function<std::vector<std::filesystem::path>()> cataloguePlaces;
};

class FOean128 : public QWidget {
  Q_OBJECT

 public:
  explicit FOean128(WindowServices services = {}, QWidget* parent = nullptr);

  // Writes the symbol string of the list into label1, then into label5;
  // both are emptied when the list is empty.
  void CodeRefresh();

  // Appends a field string at the end of COliste (the field dialog's OK).
  // At the row limit nothing is added, the window says so without stopping
  // the user, and false comes back. Does not refresh: Add does that.
  bool appendRow(const std::string& fieldString);

  const FieldList& fieldList() const { return rows_.fieldList(); }

  // The texts of the window's non-modal notices, bilingual like its captions.
  static QString listFullNotice();
  static QString clipboardBusyNotice();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Enter and Return press the focused button; elsewhere they press nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BTajouter_Click();
  void BTretirer_Click();
  void Command2_Click();
  void Command1_Click();
  void label1_Click();
  void Label6_Click();
  void Label8_Click();

  void showFindings(const std::vector<gs1::Finding>& findings);
  void showFieldDialog();
  int selectedRow() const;
  void showNotice(QWidget* anchor, const QString& text);

  void createControls();
  void chainTabOrder();
  void fitCaptions();
  void placeControls();

  WindowServices services_;
  FieldListModel rows_;
  // label5's warning icon: shown while GS1's rules find fault with the data string.
  QAction* findingsAction_ = nullptr;
  // The link that the left button went down on, until it comes up.
  QLabel* pressedLink_ = nullptr;
  // Created at the first Add; dropped when its close box destroyed it.
  QPointer<field_editor::FOchamp> champ_;

  QListView* COliste;
  QLabel* Label4;
  QPushButton* BTajouter;
  CodeTextBox* label5;
  QPushButton* BTretirer;
  QPushButton* Command2;
  QLabel* Label3;
  BarBox* label1;
  QPushButton* Command1;
  QLabel* Label7;
  QLabel* Label6;
  QLabel* Label12;
  QLabel* Label8;
};

}  // namespace composition
