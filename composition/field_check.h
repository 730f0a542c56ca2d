#pragma once
// What GS1's rules say about the field list: the findings for the data
// string that the window encodes, and each row in human-readable form.
// Information only: nothing here changes what is encoded.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "composition/field_list.h"
#include "gs1/finding.h"

namespace composition {

// The symbol both boxes show and GS1's findings for the data string behind
// it, from one pass over the rows, GS1-128's limit of 48 data characters
// in one symbol included. An empty list, or rows that are all
// empty, encode nothing and have nothing to find.
struct Refreshed {
  std::string symbol;
  std::vector<gs1::Finding> findings;
};
Refreshed refreshAndCheck(const FieldList& list);

// The first character of the rows that the symbol cannot hold, with its
// row (from 1) and place in the row: why the symbol came out empty.
std::optional<gs1::Finding> unencodableFinding(const std::vector<std::string>& rows);

// "(10)ABC123" for the field string "10ABC123" (a final FNC1 marker left
// out); empty when no AI of GS1's dictionary starts the field.
std::string fieldHri(const std::string& fieldString);

// A tooltip holds a screenful: a full list can have thousands of findings.
inline constexpr std::size_t kListedFindings = 12;

// One finding a line, in French and English, the first `listed` of them, then how many more.
std::string findingsText(const std::vector<gs1::Finding>& findings, std::size_t listed = kListedFindings);

}  // namespace composition
