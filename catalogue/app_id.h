#pragma once
// One catalogue entry: an Application Identifier and the rules of its value.

#include <cstdint>
#include <string>

namespace catalogue {

struct APpId {
  std::string id;             // the AI's digits, verbatim from the file
  std::string desc;           // description, shown only in the entry's row
  std::int16_t longueur = 0;  // exact (fixe) or maximum length, check digit excluded
  bool fixe = false;          // the value has a fixed length
  bool checksum = false;      // a GS1 check digit is computed and appended
  bool alphanum = false;      // any characters; false: digits only
};

}  // namespace catalogue
