#pragma once
// Sheets of labels for office printers: a page cut into columns and rows
// of labels, as the stock's data sheet gives them (page, top and left
// margins, horizontal and vertical pitch), each label of a batch centred
// in its cell, left to right, then top to bottom, page after page.

#include <optional>
#include <string>
#include <string_view>

namespace drawing {

// What the command line asks, in millimetres.
struct SheetRequest {
  int columns = 0;
  int rows = 0;
  double pageWidthMm = 210;  // A4
  double pageHeightMm = 297;
  std::optional<double> topMm, leftMm;          // --margins
  std::optional<double> pitchXMm, pitchYMm;     // --pitch
  std::optional<double> labelWidthMm, labelHeightMm;  // named stocks know theirs
};

// A few common stocks by name; false when `name` is none of them.
bool namedSheet(std::string_view name, SheetRequest& out);
// "a4-24 (A4, 3 x 8 labels of 70 x 37 mm), ...", for messages.
std::string sheetNames();
// The same a line each, for --help.
std::string sheetList();

// The cells on the page, in pixels of `dpi`.
struct SheetLayout {
  int columns = 0, rows = 0;
  double pageWidth = 0, pageHeight = 0;
  double top = 0, left = 0;
  double pitchX = 0, pitchY = 0;
  double cellWidth = 0, cellHeight = 0;
  int dpi = 0;
};

// Fills the gaps: with no pitch, the cells share the page between the
// margins evenly; with no margins, the cells are centred on the page;
// with both, the labels are as wide as the page leaves them, symmetrically
// (never wider than the pitch). Empty, or the usage error when the cells
// do not fit the page.
std::string layoutSheet(const SheetRequest& request, int dpi, SheetLayout& out);

// The top left corner of the `index`th label of a page (0 first), of
// `width` x `height` pixels, centred in its cell on whole pixels, so that
// its bars keep their widths. Empty, or the usage error saying by how much
// the label is larger than the cell.
std::string placeOnSheet(const SheetLayout& sheet, int index, long long width, long long height, long long& left,
                         long long& top);

inline int cellsOf(const SheetLayout& sheet) { return sheet.columns * sheet.rows; }

}  // namespace drawing
