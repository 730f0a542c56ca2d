#pragma once
// FOchamp, the field dialog: pick a catalogue row or type an AI, its length
// and rules, type the value; OK hands the field string to the main window.
// The rules live in editor_state.h, row_fill.h, key_filters.h and
// field_assembly.h; this class wires the controls to them.

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace field_editor {

class EntryGuard;

class FOchamp : public QDialog {
  Q_OBJECT

 public:
  // Receives the field string of each OK; the main window appends it.
  using AppendField = std::function<void(const std::string& fieldString)>;
  // The files tried for "ais.txt", in order; the first that exists is read.
  using CataloguePlaces = std::function<std::vector<std::filesystem::path>()>;

  // The program's places: beside its executable, then the data directories
  // (catalogue::catalogueCandidates).
  static std::vector<std::filesystem::path> programCataloguePlaces();

  // Builds the window and loads the catalogue into it (Form_Load).
  FOchamp(QWidget* parent, AppendField appendField,
          CataloguePlaces cataloguePlaces = &FOchamp::programCataloguePlaces);
  ~FOchamp() override;

  // The close box destroys the dialog's window: the owner then drops this
  // object, and the next Add builds the window anew and reads the catalogue
  // again. OK and Cancel only hide it.
  bool windowDestroyed() const { return windowDestroyed_; }

  const catalogue::Catalogue& catalogueEntries() const { return catalogue_; }

  // The value box's maximum as the rules set it: 0 for no maximum.
  std::int32_t valueMaximum() const { return valueMaximum_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BToui_Click();
  void BTannuler_Click();
  void COliste_Click();
  void CoAI_Change();
  void COlg_Change();
  void COvaleur_Change();
  bool CoAI_KeyPress(char32_t keyAscii);
  bool COlg_KeyPress(char32_t keyAscii);
  bool COvaleur_KeyPress(char32_t keyAscii);
  void Form_Activate();
  void Form_Load();

  void StateRefresh();
  void CatalogueLoad();

  void createControls();
  void placeControls();
  void fitCaptions();
  void chainTabOrder();
  void connectHandlers();
  void selectRow(int row);
  void tabToChosenOption();
  void assign(QLineEdit* box, const std::string& codes);
  void centreOnScreen();

  AppendField appendField_;
  CataloguePlaces cataloguePlaces_;
  catalogue::Catalogue catalogue_;
  std::int32_t valueMaximum_ = 0;
  bool centred_ = false;
  bool windowDestroyed_ = false;
  int rowAtPress_ = -1;  // the list's current row when the mouse went down

  QListWidget* COliste;
  QLabel* Label1;
  QLineEdit* CoAI;
  QLabel* Label2;
  QLineEdit* COlg;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QLabel* Label3;
  QLineEdit* COvaleur;
  QPushButton* BToui;
  QPushButton* BTannuler;

  EntryGuard* aiGuard_;
  EntryGuard* lengthGuard_;
  EntryGuard* valueGuard_;
};

}  // namespace field_editor
