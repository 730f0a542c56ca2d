#pragma once
// --list-ais: the catalogue in use, as a person or a script reads it.

#include <string>

#include "catalogue/catalogue.h"

namespace cli {

// `source` (the file read) on the first line, then one line per AI: the AI,
// its title, the value's length (check digit included), "fixed" or
// "variable", and "check digit" where the last digit is one. Columns are
// padded to the longest AI and title; titles become UTF-8.
std::string aiListing(const std::string& source, const catalogue::Catalogue& catalogue);

}  // namespace cli
