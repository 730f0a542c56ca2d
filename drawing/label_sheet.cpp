/*
 * Turns a sheet described in millimetres into cells in pixels and centres labels in them.
 * layoutSheet resolves columns and rows separately through layoutAxis, which fills in missing
 * margins, pitches and label sizes; placeOnSheet then works from the finished SheetLayout. Cell
 * positions stay fractional until a label is placed. Both report failure as a message, and an
 * empty string means success.
 */
#include "drawing/label_sheet.h"

#include <algorithm>
#include <cmath>

#include "drawing/units.h"

namespace drawing {
namespace {

struct NamedSheet {
  const char* name;
  const char* description;
  SheetRequest sheet;
};

constexpr double kLetterWidthMm = 8.5 * kMmPerInch;
constexpr double kLetterHeightMm = 11 * kMmPerInch;

// The initializers follow SheetRequest's member order, so top comes before left, and both before
// pitch and label size.
const NamedSheet kSheets[] = {
    {"a4-24", "A4, 3 x 8 labels of 70 x 37 mm", {3, 8, 210, 297, 0.5, 0, 70, 37, 70, 37}},
    {"a4-14", "A4, 2 x 7 labels of 99.1 x 38.1 mm",
     {2, 7, 210, 297, 15.15, 4.65, 101.6, 38.1, 99.1, 38.1}},
    {"letter-30", "Letter, 3 x 10 labels of 2 5/8 x 1 in",
     {3, 10, kLetterWidthMm, kLetterHeightMm, 0.5 * kMmPerInch, 0.1875 * kMmPerInch, 2.75 * kMmPerInch, kMmPerInch,
      2.625 * kMmPerInch, kMmPerInch}},
};

// Half a thousandth of a millimetre: a data sheet's rounding.
constexpr double kSlackMm = 0.0005;

struct Axis {
  double page, cell, margin, pitch;
};

// One direction of the sheet; empty or what does not fit.
std::string layoutAxis(const char* cells, int count, double pageMm, std::optional<double> marginMm,
                       std::optional<double> pitchMm, std::optional<double> labelMm, Axis& out) {
  // `count` must be at least 1, since it divides here. Three columns on 210 mm with 5 mm margins
  // get a pitch of 200 / 3 = 66.667 mm.
  double pitch = pitchMm ? *pitchMm : (pageMm - 2 * marginMm.value_or(0)) / count;
  double cell = labelMm ? *labelMm : pitch;
  // With two columns on 210 mm, a 5 mm margin and a 105 mm pitch, the cell is 210 - 10 - 105 = 95
  // mm.
  if (!labelMm && pitchMm && marginMm) cell = std::min(pitch, pageMm - 2 * *marginMm - (count - 1) * pitch);
  const double margin = marginMm ? *marginMm : (pageMm - ((count - 1) * pitch + cell)) / 2;
  const double end = margin + (count - 1) * pitch + cell;
  // Centring cells that are too wide makes the margin negative, so this test catches them at both
  // edges of the page.
  if (cell <= 0 || margin < -kSlackMm || end > pageMm + kSlackMm) {
    return std::string("the sheet's ") + std::to_string(count) + " " + cells + " (margin " + formatMm(margin) +
           " mm, pitch " + formatMm(pitch) + " mm) do not fit the page's " + formatMm(pageMm) + " mm";
  }
  out = {pageMm, cell, margin, pitch};
  return {};
}

}  // namespace

bool namedSheet(std::string_view name, SheetRequest& out) {
  for (const NamedSheet& s : kSheets) {
    if (name == s.name) {
      out = s.sheet;
      return true;
    }
  }
  return false;
}

std::string sheetNames() {
  std::string names;
  for (const NamedSheet& s : kSheets) {
    names += std::string(names.empty() ? "" : ", ") + s.name + " (" + s.description + ")";
  }
  return names;
}

std::string sheetList() {
  std::string list;
  for (const NamedSheet& s : kSheets) {
    std::string name = s.name;
    // Pads the names into a column; a name longer than 12 characters would be cut.
    name.resize(12, ' ');
    list += "  " + name + s.description + "\n";
  }
  return list;
}

// Both axes are resolved before `out` is written, so an error leaves it untouched.
std::string layoutSheet(const SheetRequest& r, int dpi, SheetLayout& out) {
  Axis across;
  Axis down;
  std::string error = layoutAxis("columns", r.columns, r.pageWidthMm, r.leftMm, r.pitchXMm, r.labelWidthMm, across);
  if (error.empty()) error = layoutAxis("rows", r.rows, r.pageHeightMm, r.topMm, r.pitchYMm, r.labelHeightMm, down);
  if (!error.empty()) return error;
  const double perMm = dpi / kMmPerInch;
  out.columns = r.columns;
  out.rows = r.rows;
  out.pageWidth = across.page * perMm;
  out.pageHeight = down.page * perMm;
  out.left = across.margin * perMm;
  out.top = down.margin * perMm;
  out.pitchX = across.pitch * perMm;
  out.pitchY = down.pitch * perMm;
  out.cellWidth = across.cell * perMm;
  out.cellHeight = down.cell * perMm;
  out.dpi = dpi;
  return {};
}

std::string placeOnSheet(const SheetLayout& sheet, int index, long long width, long long height, long long& left,
                         long long& top) {
  const auto w = static_cast<double>(width);
  const auto h = static_cast<double>(height);
  const double slack = kSlackMm * sheet.dpi / kMmPerInch;
  if (w > sheet.cellWidth + slack || h > sheet.cellHeight + slack) {
    const double mm = kMmPerInch / sheet.dpi;
    std::string by;
    if (w > sheet.cellWidth + slack) by = formatMm((w - sheet.cellWidth) * mm) + " mm too wide";
    if (h > sheet.cellHeight + slack) by += (by.empty() ? "" : " and ") + formatMm((h - sheet.cellHeight) * mm) + " mm too tall";
    return "the label, " + formatMm(w * mm) + " x " + formatMm(h * mm) + " mm, is " + by + " for the sheet's " +
           formatMm(sheet.cellWidth * mm) + " x " + formatMm(sheet.cellHeight * mm) +
           " mm labels; make it smaller (--module, --height, --quiet) or choose a larger stock";
  }
  // Index 5 on a sheet of three columns is column 2, row 1. `index` must stay below
  // cellsOf(sheet), or the row lies past the last one.
  const int column = index % sheet.columns;
  const int row = index / sheet.columns;
  // Rounding once, after adding everything up, keeps pitch errors from accumulating across the
  // sheet. On a4-24 at 300 dpi, an 800 pixel label at index 1 starts at 826.77 + 13.39, so at
  // pixel 840.
  left = std::llround(sheet.left + column * sheet.pitchX + (sheet.cellWidth - w) / 2);
  top = std::llround(sheet.top + row * sheet.pitchY + (sheet.cellHeight - h) / 2);
  return {};
}

}  // namespace drawing
