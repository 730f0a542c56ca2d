#pragma once
// The ordered list of field strings behind the main window, and the texts
// derived from it. Qt-free: the window's list shows this model; which row
// is selected is the list view's alone.

#include <string>
#include <vector>

namespace composition {

class FieldList {
 public:
  // Row counts and indexes are 16-bit signed in every list of the program.
  static constexpr int kMaxRows = 32767;

  const std::vector<std::string>& rows() const { return rows_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  bool isFull() const { return rowCount() >= kMaxRows; }

  // Appends at the end. At kMaxRows nothing is added and false comes back.
  bool append(std::string fieldString);

  // Removes row `row`; the rows below move up. -1 (no selection) and other
  // indexes outside the list remove nothing. Returns whether a row went.
  bool removeAt(int row);

 private:
  std::vector<std::string> rows_;
};

// FNC1, then every row as it stands, then one final FNC1 dropped.
// Rows that are all empty give the empty text.
std::string dataString(const std::vector<std::string>& rows);

}  // namespace composition
