#pragma once
// The ordered list of field strings behind the main window, and the texts
// derived from it. Qt-free: the window mirrors this model.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace composition {

class FieldList {
 public:
  // Row counts and indexes are 16-bit signed in the window's list.
  static constexpr int kMaxRows = 32767;

  const std::vector<std::string>& rows() const { return rows_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  bool isFull() const { return rowCount() >= kMaxRows; }

  // -1 for no selection, otherwise a 0-based row index.
  int selection() const { return selection_; }
  // Out-of-range indexes select nothing.
  void select(int row);

  // Appends at the end. At kMaxRows nothing is added and false comes back.
  bool append(std::string fieldString);

  // Removes the selected row, if any; afterwards nothing is selected.
  // Returns whether a row was removed.
  bool removeSelected();

 private:
  std::vector<std::string> rows_;
  int selection_ = -1;
};

// FNC1, then every row as it stands, then one final FNC1 dropped.
// Rows that are all empty give the empty text.
std::string dataString(const std::vector<std::string>& rows);

using Encode = std::function<std::string(const std::string&)>;

// The text both result boxes show: empty for an empty list (the encoder is
// not called), otherwise what the encoder returns for the data string.
std::string refreshedSymbol(const FieldList& list, const Encode& encode);
std::string refreshedSymbol(const FieldList& list);

}  // namespace composition
