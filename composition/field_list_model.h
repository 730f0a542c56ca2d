#pragma once
// COliste's model: the field list itself, shown row for row. The view holds
// the selection; rows live here only.

#include <QAbstractListModel>
#include <string>

#include "composition/field_list.h"

namespace composition {

class FieldListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  const FieldList& fieldList() const { return list_; }

  // At the row limit nothing is added and false comes back.
  bool append(std::string fieldString);
  // Rows outside the list remove nothing; returns whether a row went.
  bool removeAt(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  FieldList list_;
};

}  // namespace composition
