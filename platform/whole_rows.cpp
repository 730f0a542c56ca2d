#include "platform/whole_rows.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QListView>
#include <QStyle>
#include <cmath>

namespace platform {
namespace {

constexpr qint64 kUnits = 64;

}  // namespace

WholeRows::WholeRows(QListView* view) : QStyledItemDelegate(view), view_(view) {
  view->setUniformItemSizes(true);
  view->setTextElideMode(Qt::ElideNone);
  view->setWordWrap(false);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->installEventFilter(this);
  follow(view->model());
}

void WholeRows::follow(QAbstractItemModel* model) {
  for (const QMetaObject::Connection& c : connections_) disconnect(c);
  connections_.clear();
  model_ = model;
  stale_ = true;
  if (model == nullptr) return;
  takeOverWhenRows();
  connections_ << connect(model, &QAbstractItemModel::rowsInserted, this,
                          [this](const QModelIndex& parent, int first, int last) {
                            takeOverWhenRows();
                            if (!parent.isValid()) rowsInserted(first, last);
                          });
  connections_ << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                          [this](const QModelIndex& parent, int first, int last) {
                            if (!parent.isValid()) rowsAboutToBeRemoved(first, last);
                          });
  const auto remeasure = [this] {
    takeOverWhenRows();
    stale_ = true;
  };
  connections_ << connect(model, &QAbstractItemModel::modelReset, this, remeasure);
  connections_ << connect(model, &QAbstractItemModel::layoutChanged, this, remeasure);
  connections_ << connect(model, &QAbstractItemModel::dataChanged, this, remeasure);
}

void WholeRows::takeOverWhenRows() {
  // An empty list sizes no row: the window starts without paying for the swap.
  // The view is not asked whether it took us: a model can still signal while
  // the view is being destroyed.
  if (delegating_ || model_ == nullptr || model_->rowCount() == 0) return;
  delegating_ = true;
  view_->setItemDelegate(this);
}

void WholeRows::measureFont() const {
  if (measured_) return;
  const QFontMetricsF metrics(view_->font(), view_->viewport());
  for (int code = 0; code < 256; ++code) {
    advances_[static_cast<std::size_t>(code)] = qRound64(metrics.horizontalAdvance(QChar(code)) * kUnits);
  }
  measured_ = true;
}

qint64 WholeRows::widthOf(const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  qint64 width = 0;
  for (const QChar c : text) {
    // Rows hold 8-bit codes; anything wider is measured as it stands.
    width += c.unicode() < 256 ? advances_[c.unicode()] : qRound64(QFontMetricsF(view_->font()).horizontalAdvance(c) * kUnits);
  }
  return width;
}

void WholeRows::measureRows(int first, int last) const {
  for (int row = first; row <= last; ++row) {
    const qint64 width = widthOf(model_->index(row, view_->modelColumn()));
    if (width > widest_) {
      widest_ = width;
      widestCount_ = 1;
    } else if (width == widest_) {
      ++widestCount_;
    }
  }
}

void WholeRows::rowsInserted(int first, int last) {
  if (stale_) return;  // measured in full when next asked
  measureFont();
  measureRows(first, last);
}

void WholeRows::rowsAboutToBeRemoved(int first, int last) {
  if (stale_) return;
  measureFont();
  for (int row = first; row <= last && !stale_; ++row) {
    // The last of the widest rows goes: the next widest is found in full.
    if (widthOf(model_->index(row, view_->modelColumn())) == widest_ && --widestCount_ == 0) stale_ = true;
  }
}

qreal WholeRows::widestText() const {
  if (stale_) {
    measureFont();
    widest_ = 0;
    widestCount_ = 0;
    if (model_ != nullptr) measureRows(0, model_->rowCount() - 1);
    stale_ = false;
  }
  return static_cast<qreal>(widest_) / kUnits;
}

QSize WholeRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize hint = QStyledItemDelegate::sizeHint(option, index);
  // The room QStyledItemDelegate keeps around a row's text, and a pixel for rounding.
  const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
  const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1);
  hint.setWidth(static_cast<int>(std::ceil(widestText())) + margin + 1);
  return hint;
}

bool WholeRows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
      measured_ = false;
      stale_ = true;
    }
    if (view_->model() != model_) follow(view_->model());
    // The view is no editor: its keys are its own.
    return false;
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace platform
