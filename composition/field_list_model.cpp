/*
 * Presents a list of field strings to Qt item views, one row to a string. Each change checks its
 * limit first and then edits the list between the begin and end calls, so that attached views stay
 * in step with the rows. Reading goes straight to the list.
 */
#include "composition/field_list_model.h"

#include "composition/field_check.h"
#include "platform/text_codec.h"

namespace composition {

bool FieldListModel::append(std::string fieldString) {
  if (list_.isFull()) return false;
  const int row = list_.rowCount();
  beginInsertRows({}, row, row);
  list_.append(std::move(fieldString));
  endInsertRows();
  return true;
}

bool FieldListModel::removeAt(int row) {
  // Tested before beginRemoveRows, so a bad row never reaches the views; the window passes -1 when
  // nothing is selected.
  if (row < 0 || row >= list_.rowCount()) return false;
  beginRemoveRows({}, row, row);
  list_.removeAt(row);
  endRemoveRows();
  return true;
}

int FieldListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.rowCount(); }

QVariant FieldListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= list_.rowCount()) return {};
  const std::string& row = list_.rows()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return platform::toQString(row);
    case Qt::ToolTipRole: {
      // Asked for only when the pointer rests on the row.
      const std::string hri = fieldHri(row);
      return hri.empty() ? QVariant() : QVariant(platform::toQString(hri));
    }
    default:
      return {};
  }
}

Qt::ItemFlags FieldListModel::flags(const QModelIndex& index) const {
  // Selectable, never edited in place.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

}  // namespace composition
