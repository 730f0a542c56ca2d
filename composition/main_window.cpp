/*
 * Builds and runs the fixed-size window in which fields are listed and the resulting code is shown
 * as bars and as text. The constructor makes the controls, places them and only then fits the
 * fonts, since fitting measures the boxes that placing gave. The Add and Remove handlers work on
 * rows_ and end in CodeRefresh, which computes the symbol and its findings from the list and hands
 * them to the two boxes and the warning icon. Copying and opening pages go through functions in
 * services_; where one is not set, the click does nothing.
 */
#include "composition/main_window.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QUrl>

#include "composition/bar_box.h"
#include "composition/code_text_box.h"
#include "composition/field_check.h"
#include "composition/publisher_pages.h"
#include "field_editor/fochamp.h"
#include "platform/fonts.h"
#include "platform/text_codec.h"
#include "platform/twips.h"
#include "platform/whole_rows.h"

namespace composition {
namespace {

// Layout in twips: left, top, width, height.
struct Place {
  int left, top, width, height;
};

// A twip is 1/1440 inch, so at 96 dpi 15 of them make a pixel and the client area is 806 by 363
// pixels.
constexpr int kClientWidth = 12090;
constexpr int kClientHeight = 5445;
constexpr qreal kBarcodePoints = 96;

const QColor kLinkColour(0, 0, 255);

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // A plain window has no default or cancel button: Enter and Escape press nothing.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, Qt::Alignment alignment) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(alignment);
  label->setFocusPolicy(Qt::NoFocus);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* makeLink(QWidget* parent, const char* name, const QString& caption) {
  QLabel* link = makeLabel(parent, name, caption, Qt::AlignRight | Qt::AlignVCenter);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, kLinkColour);
  link->setPalette(palette);
  link->setFont(platform::linkFont());
  link->setCursor(Qt::PointingHandCursor);
  return link;
}

// The type is compared before the cast, which is valid only for mouse events; `type` must
// therefore be a mouse event's type.
bool isLeftButton(const QEvent* event, QEvent::Type type) {
  return event->type() == type && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

void openAddress(const platform::PageOpener& open, const std::string& address) {
  if (open) open(QUrl(platform::toQString(address)));
}

// 32767 as "32 767" or "32,767".
QString grouped(int number, QChar separator) {
  // Expects a number that is not negative, as a minus sign would count as a digit. A separator
  // goes in where a multiple of three digits is left: in 32767 that is at index 2, with three to
  // come. The test i > 0 keeps one from leading a number such as 100.
  const QString digits = QString::number(number);
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace

FOean128::FOean128(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
  setObjectName(QStringLiteral("FOean128"));
  setWindowTitle(QStringLiteral("Code EAN128"));
  // Fixed border: system menu, minimize and close, no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  createControls();
  placeControls();
  fitCaptions();
  chainTabOrder();
  Command2->setFocus();
}

void FOean128::createControls() {
  COliste = new QListView(this);
  COliste->setObjectName(QStringLiteral("COliste"));
  // The view does not take over the model, which is a member of the window.
  COliste->setModel(&rows_);
  COliste->setSelectionMode(QAbstractItemView::SingleSelection);
  COliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows of any length show whole; 32,767 of them still lay out at once.
  new platform::WholeRows(COliste);

  Label4 = makeLabel(this, "Label4", QStringLiteral("Voici la chaine de code / Here is the code string :"),
                     Qt::AlignLeft | Qt::AlignTop);
  BTajouter = makeButton(this, "BTajouter", QStringLiteral("&Ajouter / Add"));

  label5 = new CodeTextBox(this);
  label5->setObjectName(QStringLiteral("label5"));
  label5->setCopier(services_.copyText);
  // The icon comes with the first finding: looking it up in the icon theme
  // would cost the start a quarter of its time.
  findingsAction_ = new QAction(label5);
  findingsAction_->setObjectName(QStringLiteral("findings"));
  findingsAction_->setVisible(false);
  label5->addTrailingAction(findingsAction_);

  BTretirer = makeButton(this, "BTretirer", QStringLiteral("&Retirer / Remove"));
  Command2 = makeButton(this, "Command2", QStringLiteral("&Copier / Copy"));
  Label3 = makeLabel(this, "Label3", QString::fromUtf8("Voici le résultat / Here is the result :"),
                     Qt::AlignLeft | Qt::AlignTop);

  label1 = new BarBox(this);
  label1->setObjectName(QStringLiteral("label1"));
  label1->setFont(platform::barcodeFont(kBarcodePoints));
  label1->setCopier(services_.copyText);

  Command1 = makeButton(this, "Command1", QStringLiteral("&Fermer / Close"));
  Label7 = makeLabel(this, "Label7", QString::fromUtf8("Programme gratuit, une idée de"),
                     Qt::AlignRight | Qt::AlignVCenter);
  Label6 = makeLink(this, "Label6", QString::fromUtf8("Velmorask (Français)"));
  Label12 = makeLabel(this, "Label12", QStringLiteral("Free program, an idea from"), Qt::AlignRight | Qt::AlignVCenter);
  Label8 = makeLink(this, "Label8", QStringLiteral("Velmorask (English)"));
  // QLabel has no signal for a plain click, so eventFilter makes one out of the press and release
  // it sees.
  Label6->installEventFilter(this);
  Label8->installEventFilter(this);

  connect(BTajouter, &QPushButton::clicked, this, &FOean128::BTajouter_Click);
  connect(BTretirer, &QPushButton::clicked, this, &FOean128::BTretirer_Click);
  connect(Command2, &QPushButton::clicked, this, &FOean128::Command2_Click);
  connect(Command1, &QPushButton::clicked, this, &FOean128::Command1_Click);
  connect(label1, &BarBox::clicked, this, &FOean128::label1_Click);
  connect(findingsAction_, &QAction::triggered, this,
          [this] { showNotice(label5, findingsAction_->toolTip()); });
}

void FOean128::placeControls() {
  const qreal dpiX = logicalDpiX();
  const qreal dpiY = logicalDpiY();
  const auto place = [&](QWidget* control, Place p) {
    control->setGeometry(platform::twipsRect(p.left, p.top, p.width, p.height, dpiX, dpiY));
  };
  setFixedSize(platform::twipsToPixels(kClientWidth, dpiX), platform::twipsToPixels(kClientHeight, dpiY));
  place(COliste, {240, 120, 3135, 1200});
  place(Label4, {5520, 120, 3975, 255});
  place(BTajouter, {3600, 240, 1575, 375});
  place(label5, {5520, 480, 5295, 375});
  place(BTretirer, {3600, 840, 1575, 375});
  place(Command2, {10560, 1200, 1335, 375});
  place(Label3, {240, 1440, 3135, 255});
  place(label1, {240, 1800, 11655, 2895});
  place(Command1, {240, 4800, 1215, 375});
  place(Label7, {6720, 4800, 2895, 255});
  place(Label6, {9960, 4800, 1935, 255});
  place(Label12, {6720, 5160, 2895, 195});
  place(Label8, {9840, 5160, 1935, 255});
}

void FOean128::fitCaptions() {
  const auto labelBox = [](QLabel* label) { return platform::CaptionBox{label->text(), label->contentsRect().size()}; };
  const auto buttonBox = [](QPushButton* button) {
    const QStyle* style = button->style();
    // A caption gets the button's size less the style's margin and a frame on both sides: a margin
    // of 6 and a frame of 1 take 8 pixels off the width and the height.
    const int chrome = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return platform::CaptionBox{button->text(), button->size() - QSize(chrome, chrome)};
  };
  // Copied before setFont changes what font() returns; the fit of the links below is given both
  // the font before and the font after.
  const QFont platformFont = font();
  setFont(platform::fittingFont(platformFont, {labelBox(Label4), labelBox(Label3), labelBox(Label7), labelBox(Label12),
                                               buttonBox(BTajouter), buttonBox(BTretirer), buttonBox(Command2),
                                               buttonBox(Command1)}));
  // Where the links take the platform's font, both sizes measured above
  // tell the links' size without a font of their own.
  const QFont link = platform::fittingFont(Label6->font(), {labelBox(Label6), labelBox(Label8)}, 6, {platformFont, font()});
  Label6->setFont(link);
  Label8->setFont(link);
}

void FOean128::chainTabOrder() {
  // Tab indexes 0, 1, 2, 6, 8, 9, 10; the labels in between take no focus.
  QWidget* const order[] = {Command2, label1, Command1, label5, COliste, BTajouter, BTretirer};
  // Each call puts the second widget right behind the first, so the pairs run from front to back,
  // each building on the last.
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QString FOean128::listFullNotice() {
  return QStringLiteral("Liste pleine : %1 champs au plus / List full: %2 fields at most")
      .arg(grouped(FieldList::kMaxRows, QLatin1Char(' ')), grouped(FieldList::kMaxRows, QLatin1Char(',')));
}

QString FOean128::clipboardBusyNotice() {
  return QString::fromUtf8("Presse-papiers indisponible, rien n'a été copié / Clipboard unavailable, nothing was copied");
}

void FOean128::CodeRefresh() {
  Refreshed refreshed = refreshAndCheck(rows_.fieldList());
  // The bar box comes first, because the next line moves the symbol away; the findings are a
  // separate member and remain usable.
  label1->setCodes(refreshed.symbol);
  label5->setCodes(std::move(refreshed.symbol));
  showFindings(refreshed.findings);
}

void FOean128::showFindings(const std::vector<gs1::Finding>& findings) {
  const QString text = platform::toQString(findingsText(findings));
  // Set even when there are no findings, so that the text of an earlier warning does not stay
  // behind the hidden icon.
  findingsAction_->setText(text);
  findingsAction_->setToolTip(text);
  if (!findings.empty() && findingsAction_->icon().isNull()) {
    findingsAction_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  }
  findingsAction_->setVisible(!findings.empty());
}

// The list may fill up while the dialog is open, after BTajouter_Click has found room, so each
// field is tested again here through the result of append.
bool FOean128::appendRow(const std::string& fieldString) {
  if (!rows_.append(fieldString)) {
    showNotice(BTajouter, listFullNotice());
    return false;
  }
  return true;
}

void FOean128::showFieldDialog() {
  // The dialog is built at the first Add and kept for the next ones while its own window lives.
  // Its callback captures this main window, so the dialog must not outlive it.
  if (!champ_) {
    auto append = [this](const std::string& fieldString) { appendRow(fieldString); };
    champ_ = services_.cataloguePlaces ? new field_editor::FOchamp(this, append, services_.cataloguePlaces)
                                       : new field_editor::FOchamp(this, append);
  }
  // Blocks until the dialog is closed; rows arrive meanwhile through the callback. The event loop
  // it runs could delete the dialog, which is why champ_ is tested again before use.
  champ_->exec();
  // The close box destroyed the dialog's window: the next Add builds it
  // anew and reads the catalogue again.
  if (champ_ && champ_->windowDestroyed()) delete champ_.data();
}

void FOean128::showNotice(QWidget* anchor, const QString& text) {
  QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())), text, anchor);
}

void FOean128::BTajouter_Click() {
  // A full list could take nothing from the dialog, so it is not offered.
  if (rows_.fieldList().isFull()) {
    showNotice(BTajouter, listFullNotice());
  } else {
    showFieldDialog();
  }
  // One refresh covers whatever the dialog added, since exec() has returned by now.
  CodeRefresh();
}

int FOean128::selectedRow() const {
  const QModelIndexList selected = COliste->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void FOean128::BTretirer_Click() {
  // Without a selection the row is -1 and nothing is removed; the refresh then works from an
  // unchanged list.
  rows_.removeAt(selectedRow());
  // No row is selected afterwards, and the keyboard starts from the top again.
  COliste->selectionModel()->clear();
  CodeRefresh();
}

void FOean128::Command2_Click() {
  if (!services_.copyText) return;
  // Copies what the text box holds since the last refresh, not a fresh computation from the list;
  // false from the copier brings up the notice that nothing was copied.
  if (!services_.copyText(label5->codes())) showNotice(Command2, clipboardBusyNotice());
}

void FOean128::Command1_Click() { close(); }

void FOean128::label1_Click() { COliste->setFocus(Qt::MouseFocusReason); }

void FOean128::Label6_Click() { openAddress(services_.openPage, frenchPageAddress()); }

void FOean128::Label8_Click() { openAddress(services_.openPage, englishPageAddress()); }

bool FOean128::eventFilter(QObject* watched, QEvent* event) {
  // A click is a press and a release both inside the link: a press dragged
  // off it and let go elsewhere opens nothing.
  auto* link = qobject_cast<QLabel*>(watched);
  if (link != Label6 && link != Label8) return QWidget::eventFilter(watched, event);
  if (isLeftButton(event, QEvent::MouseButtonPress)) pressedLink_ = link;
  if (isLeftButton(event, QEvent::MouseButtonRelease)) {
    // The label that got the press also gets the release, even outside its bounds, so the position
    // has to be checked.
    const bool inside = link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    const bool clicked = pressedLink_ == link && inside;
    // Cleared before the page opens. In a double click the second press arrives as
    // MouseButtonDblClick, which sets nothing, so the second release finds no pressed link and the
    // page opens once.
    pressedLink_ = nullptr;
    if (clicked) (link == Label6 ? Label6_Click() : Label8_Click());
  }
  return QWidget::eventFilter(watched, event);
}

void FOean128::keyPressEvent(QKeyEvent* event) {
  // The keys that reach the window were left by the control with the focus:
  // a button leaves Enter and Return, the list and the boxes too.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as plain
  // Enter; with Ctrl, Shift or Alt the key goes on to QWidget. click() then runs the same handler
  // as the mouse.
  if (enter && button != nullptr && button->window() == this && button->isEnabled() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    button->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace composition
