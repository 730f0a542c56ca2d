/*
 * Guards the row list's limits and joins its rows into the text to be encoded.
 */
#include "composition/field_list.h"

#include "encoder/symbol_codes.h"

namespace composition {

bool FieldList::append(std::string fieldString) {
  if (isFull()) return false;
  rows_.push_back(std::move(fieldString));
  return true;
}

bool FieldList::removeAt(int row) {
  if (row < 0 || row >= rowCount()) return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

std::string dataString(const std::vector<std::string>& rows) {
  std::size_t total = 1;
  for (const auto& row : rows) total += row.size();
  std::string data;
  data.reserve(total);
  data += static_cast<char>(encoder::kFnc1);
  for (const auto& row : rows) data += row;
  // The leading FNC1 guarantees that back() exists. If all rows are empty it is the one removed,
  // leaving empty text; markers between rows stay.
  if (static_cast<unsigned char>(data.back()) == encoder::kFnc1) data.pop_back();
  return data;
}

}  // namespace composition
