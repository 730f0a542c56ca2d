#pragma once
// A list view whose rows all take the height of one and the width of the
// widest, so that every row shows whole, with a horizontal scroll bar when
// one is wider than the list. Qt's uniform item sizes would size them all
// from the last row alone and elide the others; sizing each row instead
// would measure 32,767 rows at every change.

#include <QStyledItemDelegate>
#include <array>
#include <vector>

class QAbstractItemModel;
class QListView;

namespace platform {

class WholeRows : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Becomes `view`'s delegate (from its first row on) and follows the rows
  // of its model.
  explicit WholeRows(QListView* view);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(QAbstractItemModel* model);
  // Becomes the view's delegate once its model has a row.
  void takeOverWhenRows();
  // Counts rows first..last into the widest width and how many have it.
  void measureRows(int first, int last) const;
  void rowsInserted(int first, int last);
  void rowsAboutToBeRemoved(int first, int last);
  // Widths in 1/64 pixel from a per-code advance table: no text layout.
  qint64 widthOf(const QModelIndex& index) const;
  void measureFont() const;
  // The widest row's text, in pixels; measured anew after a change that
  // may have made it narrower.
  qreal widestText() const;

  QListView* view_;
  QAbstractItemModel* model_ = nullptr;
  mutable std::array<qint64, 256> advances_{};
  mutable bool measured_ = false;
  bool delegating_ = false;  // the view draws its rows through us
  // The widest width and how many rows have it: enough to know when the
  // widest row goes.
  mutable qint64 widest_ = 0;
  mutable int widestCount_ = 0;
  mutable bool stale_ = true;
  QList<QMetaObject::Connection> connections_;
};

}  // namespace platform
