#include "field_editor/fochamp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <climits>
#include <iostream>

#include "catalogue/catalogue_file.h"
#include "field_editor/editor_state.h"
#include "field_editor/entry_guard.h"
#include "field_editor/field_assembly.h"
#include "field_editor/key_filters.h"
#include "field_editor/row_fill.h"
#include "platform/fonts.h"
#include "platform/program_dir.h"
#include "platform/text_codec.h"
#include "platform/twips.h"
#include "platform/whole_rows.h"

namespace field_editor {
namespace {

constexpr int kClientWidth = 11670;  // twips
constexpr int kClientHeight = 3330;

// "Fixedsys" where the system has it, the platform's fixed-pitch font
// otherwise: every description then starts in the sixth column.
QFont listFont() {
  const QString preferred = QStringLiteral("Fixedsys");
  QFont font = QFontDatabase::hasFamily(preferred) ? QFont(preferred)
                                                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(9);
  font.setWeight(QFont::Normal);
  return font;
}

// What QLineEdit would insert for this key: text without Ctrl. Editing keys
// (Backspace, Delete, arrows) and shortcuts (Ctrl+A, C, X, V, Z) carry no
// such text and go to the box untouched; what a paste brings in is kept in
// bounds by the EntryGuard.
bool isTypedCharacter(const QKeyEvent* key) {
  const QString text = key->text();
  if (text.isEmpty()) return false;
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  const QChar first = text.front();
  return first.isPrint() || first.isSurrogate() || first.category() == QChar::Other_Format ||
         first.category() == QChar::Other_PrivateUse;
}

// The catalogue list keeps one row selected, as the platform's list box
// does: Ctrl+click or Ctrl+Space on the selected row leaves it selected, and
// Ctrl+arrows select the row they move to. The dialog's state thus always
// follows the selected row.
class OneRowList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) return QItemSelectionModel::NoUpdate;
    if (flags == QItemSelectionModel::NoUpdate && index.isValid() && event != nullptr &&
        event->type() == QEvent::KeyPress) {
      return QItemSelectionModel::ClearAndSelect;
    }
    return flags;
  }
};

template <typename Widget>
Widget* makeControl(QWidget* parent, const char* name, const QString& caption = {}) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  if constexpr (!std::is_same_v<Widget, QListWidget> && !std::is_same_v<Widget, QLineEdit>) {
    if (!caption.isEmpty()) widget->setText(caption);
  }
  return widget;
}

}  // namespace

std::vector<std::filesystem::path> FOchamp::programCataloguePlaces() {
  return catalogue::catalogueCandidates(catalogue::searchRoots(platform::programDirectory()));
}

FOchamp::FOchamp(QWidget* parent, AppendField appendField, CataloguePlaces cataloguePlaces)
    : QDialog(parent), appendField_(std::move(appendField)), cataloguePlaces_(std::move(cataloguePlaces)) {
  setWindowTitle(QStringLiteral("Ajout d'un champ / Add a field"));
  // A fixed frame with a close box and no minimize or maximize button;
  // a dialog with a parent stays out of the task bar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  createControls();
  placeControls();
  fitCaptions();
  chainTabOrder();
  connectHandlers();
  tabToChosenOption();
  Form_Load();
}

FOchamp::~FOchamp() = default;

void FOchamp::createControls() {
  COliste = new OneRowList(this);
  COliste->setObjectName(QStringLiteral("COliste"));
  COliste->setSelectionMode(QAbstractItemView::SingleSelection);
  COliste->setSortingEnabled(false);
  COliste->setFont(listFont());
  // The catalogue may hold 32,766 rows, each shown whole.
  new platform::WholeRows(COliste);

  Label1 = makeControl<QLabel>(this, "Label1", QStringLiteral("Identificateur / Id :"));
  CoAI = makeControl<QLineEdit>(this, "CoAI");
  Label2 = makeControl<QLabel>(this, "Label2", QStringLiteral("Longueur / Length :"));
  COlg = makeControl<QLineEdit>(this, "COlg");
  Option1 = makeControl<QRadioButton>(this, "Option1", QStringLiteral("Fixe / Fix"));
  Option2 = makeControl<QRadioButton>(this, "Option2", QStringLiteral("Variable (Max.)"));
  Option1->setChecked(true);
  Check1 = makeControl<QCheckBox>(this, "Check1", QStringLiteral("Calculer checksum / Compute checksum"));
  Check2 = makeControl<QCheckBox>(this, "Check2", QStringLiteral(u"Num\u00E9rique exclusivement / Numeric only"));
  Label3 = makeControl<QLabel>(this, "Label3", QStringLiteral("Valeur / Value :"));
  COvaleur = makeControl<QLineEdit>(this, "COvaleur");
  BToui = makeControl<QPushButton>(this, "BToui", QStringLiteral("OK"));
  BTannuler = makeControl<QPushButton>(this, "BTannuler", QStringLiteral("Annuler / Cancel"));
  BToui->setDefault(true);
  BToui->setEnabled(false);

  // The boxes have no maximum of their own; the value's maximum is the
  // rules' (valueMaximum_), enforced by its guard, so that lowering it never
  // cuts what the box already holds.
  for (QLineEdit* box : {CoAI, COlg, COvaleur}) {
    box->setMaxLength(INT_MAX);
    box->installEventFilter(this);
  }
  CoAI->setInputMethodHints(Qt::ImhDigitsOnly);
  COlg->setInputMethodHints(Qt::ImhDigitsOnly);
  const auto always = [] { return true; };
  const auto unlimited = [] { return std::int32_t{0}; };
  aiGuard_ = new EntryGuard(CoAI, {always, unlimited});
  lengthGuard_ = new EntryGuard(COlg, {always, unlimited});
  valueGuard_ = new EntryGuard(COvaleur, {[this] { return Check2->isChecked(); }, [this] { return valueMaximum_; }});
}

void FOchamp::placeControls() {
  const qreal dpiX = logicalDpiX(), dpiY = logicalDpiY();
  setFixedSize(platform::twipsToPixels(kClientWidth, dpiX), platform::twipsToPixels(kClientHeight, dpiY));
  struct Place { QWidget* control; int left, top, width, height; };
  const Place places[] = {
      {COliste, 120, 120, 7335, 2955},  {Label1, 7680, 240, 1575, 255},    {CoAI, 9240, 120, 765, 345},
      {Label2, 7680, 720, 1575, 255},   {COlg, 9240, 600, 765, 345},       {Option1, 10200, 480, 1095, 255},
      {Option2, 10200, 720, 1695, 255}, {Check1, 7800, 1200, 3735, 255},   {Check2, 7800, 1560, 3495, 375},
      {Label3, 7680, 2040, 1935, 255},  {COvaleur, 7680, 2280, 3885, 345}, {BToui, 8400, 2760, 1500, 390},
      {BTannuler, 10080, 2760, 1500, 390},
  };
  for (const auto& p : places) p.control->setGeometry(platform::twipsRect(p.left, p.top, p.width, p.height, dpiX, dpiY));
}

// The layout was drawn for a narrow dialog font; under a wider platform font
// the captions take a smaller size rather than lose their ends. Room is what
// shows inside the client area (Option2 reaches past its right edge).
void FOchamp::fitCaptions() {
  const QRect client = rect();
  const auto box = [&client](QWidget* control, const QString& caption, int chrome) {
    const QRect shown = control->geometry().intersected(client);
    return platform::CaptionBox{caption, QSize(shown.width() - chrome, shown.height())};
  };
  const auto metric = [](QWidget* control, QStyle::PixelMetric which) {
    return control->style()->pixelMetric(which, nullptr, control);
  };
  QList<platform::CaptionBox> boxes;
  for (QLabel* label : {Label1, Label2, Label3}) boxes << box(label, label->text(), 0);
  for (QRadioButton* option : {Option1, Option2}) {
    const int chrome = metric(option, QStyle::PM_ExclusiveIndicatorWidth) + metric(option, QStyle::PM_RadioButtonLabelSpacing);
    boxes << box(option, option->text(), chrome);
  }
  for (QCheckBox* check : {Check1, Check2}) {
    const int chrome = metric(check, QStyle::PM_IndicatorWidth) + metric(check, QStyle::PM_CheckBoxLabelSpacing);
    boxes << box(check, check->text(), chrome);
  }
  for (QPushButton* button : {BToui, BTannuler}) {
    const int chrome = metric(button, QStyle::PM_ButtonMargin) + 2 * metric(button, QStyle::PM_DefaultFrameWidth);
    boxes << box(button, button->text(), chrome);
  }
  setFont(platform::fittingFont(font(), boxes));
}

void FOchamp::chainTabOrder() {
  QWidget* const order[] = {COliste, CoAI, COlg, Option1, Option2, Check1, Check2, COvaleur, BToui, BTannuler};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void FOchamp::connectHandlers() {
  connect(COliste, &QListWidget::currentRowChanged, this, [this] { COliste_Click(); });
  // A press on the row already selected changes no row, and Qt says
  // nothing: the row fill runs all the same, once for the press.
  COliste->viewport()->installEventFilter(this);
  connect(COliste, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    if (index.row() == rowAtPress_) COliste_Click();
  });
  // Tab into the pair of options lands on the chosen one: after a change of
  // choice, and when the focus leaves the pair (a press on the other option
  // released elsewhere gives it the focus without choosing it).
  for (QRadioButton* option : {Option1, Option2}) {
    connect(option, &QRadioButton::toggled, this, [this] { tabToChosenOption(); });
    option->installEventFilter(this);
  }
  connect(CoAI, &QLineEdit::textChanged, this, [this] { CoAI_Change(); });
  connect(COlg, &QLineEdit::textChanged, this, [this] { COlg_Change(); });
  connect(COvaleur, &QLineEdit::textChanged, this, [this] { COvaleur_Change(); });
  connect(BToui, &QPushButton::clicked, this, [this] { BToui_Click(); });
  connect(BTannuler, &QPushButton::clicked, this, [this] { BTannuler_Click(); });
}

// Qt lets only the option that last had the focus take Tab, chosen or not;
// the chosen one takes it instead.
void FOchamp::tabToChosenOption() {
  for (QRadioButton* option : {Option1, Option2}) {
    const Qt::FocusPolicy policy = option->focusPolicy();
    option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                               : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
}

void FOchamp::Form_Load() { CatalogueLoad(); }

void FOchamp::CatalogueLoad() {
  const catalogue::LoadResult result = catalogue::loadCatalogue(cataloguePlaces_(), catalogue_);
  if (!result.message.empty()) std::cerr << result.message << '\n';
  QStringList rows;
  rows.reserve(static_cast<qsizetype>(catalogue_.rows().size()));
  for (const std::string& row : catalogue_.rows()) rows << platform::toQString(row);
  COliste->clear();
  COliste->addItems(rows);
  selectRow(0);
}

// Qt tells nothing when the row already selected is selected again; the
// row fill runs all the same.
void FOchamp::selectRow(int row) {
  if (COliste->currentRow() == row) {
    COliste_Click();
  } else {
    COliste->setCurrentRow(row);
  }
}

void FOchamp::assign(QLineEdit* box, const std::string& codes) {
  EntryGuard* guard = box == CoAI ? aiGuard_ : box == COlg ? lengthGuard_ : valueGuard_;
  guard->assign(platform::toQString(codes));
}

void FOchamp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // brought back by the window system, not shown anew
  if (!centred_) {
    centreOnScreen();
    centred_ = true;
  }
  Form_Activate();
}

void FOchamp::centreOnScreen() {
  QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
  if (screen == nullptr) return;
  // The frame is what is centred. Before its first showing the dialog's own
  // frame is unknown; the window manager frames it as it framed the main
  // window, so the main window's frame stands in for it.
  QMargins frame;
  if (const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr) {
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  QRect outer = QRect(QPoint(0, 0), size()).marginsAdded(frame);
  outer.moveCenter(screen->availableGeometry().center());
  setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

void FOchamp::Form_Activate() {
  selectRow(0);
  assign(CoAI, {});
  assign(COlg, {});
  Option1->setChecked(true);
  Check1->setChecked(false);
  Check2->setChecked(false);
  assign(COvaleur, {});
  COliste->setFocus();
}

void FOchamp::COliste_Click() {
  const RowFill fill = rowFill(catalogue_.entryOfRow(COliste->currentRow()));
  assign(CoAI, fill.aiText);
  assign(COlg, fill.lengthText);
  (fill.fixed ? Option1 : Option2)->setChecked(true);
  Check1->setChecked(fill.checkDigit);
  Check2->setChecked(fill.digitsOnly);
  assign(COvaleur, {});
  StateRefresh();
  if (COvaleur->isEnabled()) COvaleur->setFocus();
}

void FOchamp::CoAI_Change() { StateRefresh(); }
void FOchamp::COlg_Change() { StateRefresh(); }
void FOchamp::COvaleur_Change() { StateRefresh(); }

void FOchamp::StateRefresh() {
  const std::string ai = platform::toCodes(CoAI->text());
  const std::string length = platform::toCodes(COlg->text());
  const std::string value = platform::toCodes(COvaleur->text());
  const EditorState state = stateRefresh({COliste->currentRow(), ai, length, value, Option1->isChecked()});
  for (QWidget* control : {static_cast<QWidget*>(CoAI), static_cast<QWidget*>(COlg), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(Label2), static_cast<QWidget*>(Option1),
                           static_cast<QWidget*>(Option2), static_cast<QWidget*>(Check1),
                           static_cast<QWidget*>(Check2)})
    control->setEnabled(state.definitionEnabled);
  COvaleur->setEnabled(state.valueEnabled);
  Label3->setEnabled(state.valueEnabled);
  if (state.valueMaximum) valueMaximum_ = *state.valueMaximum;
  BToui->setEnabled(state.okEnabled);
}

bool FOchamp::CoAI_KeyPress(char32_t keyAscii) { return digitFilter(keyAscii); }
bool FOchamp::COlg_KeyPress(char32_t keyAscii) { return digitFilter(keyAscii); }
bool FOchamp::COvaleur_KeyPress(char32_t keyAscii) { return valueFilter(keyAscii, Check2->isChecked()); }

bool FOchamp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == COliste->viewport() && event->type() == QEvent::MouseButtonPress) {
    rowAtPress_ = COliste->currentRow();
  }
  if ((watched == Option1 || watched == Option2) && event->type() == QEvent::FocusOut) tabToChosenOption();
  const bool box = watched == CoAI || watched == COlg || watched == COvaleur;
  if (box && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isTypedCharacter(key)) {
      for (char32_t typed : key->text().toStdU32String()) {
        const bool kept = watched == CoAI  ? CoAI_KeyPress(typed)
                          : watched == COlg ? COlg_KeyPress(typed)
                                            : COvaleur_KeyPress(typed);
        if (!kept) return true;  // discarded: the text stays as it was
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FOchamp::keyPressEvent(QKeyEvent* event) {
  // Escape presses the cancel button; the close box is another matter.
  if (event->matches(QKeySequence::Cancel)) {
    if (BTannuler->isEnabled()) BTannuler->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The field string is built beside the value box, so the box's maximum
// cannot cut the check digit or the marker off; the check digit takes a
// value of any length.
void FOchamp::BToui_Click() {
  const std::string ai = platform::toCodes(CoAI->text());
  const std::string length = platform::toCodes(COlg->text());
  const std::string value = platform::toCodes(COvaleur->text());
  const std::string field = fieldString({ai, length, value, Option2->isChecked(), Check1->isChecked()});
  if (appendField_) appendField_(field);
  done(Accepted);
}

void FOchamp::BTannuler_Click() { done(Rejected); }

void FOchamp::closeEvent(QCloseEvent* event) {
  // None of the dialog's handlers run and no field is added.
  windowDestroyed_ = true;
  done(Rejected);
  event->accept();
}

}  // namespace field_editor
