#pragma once
// The window gives every finding in French and in English, as its captions.
// GS1's checks and the command speak English alone; the French of each of
// their reasons stands beside its English here, in one table.
//
// A table text is a reason with holes: "{}" takes any text as it stands
// (a number, a value), "{*}" only a text of the table, which is then given
// in French too ("{*} is missing" with "serial number").

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gs1/finding.h"

namespace composition {

struct FindingText {
  std::string_view english;
  std::string_view french;
};

// Every reason the checks give, and the phrases that fill their "{*}" holes.
std::span<const FindingText> findingTexts();

// The French of an English reason; nothing when the table has no text for it.
std::optional<std::string> frenchReason(std::string_view english);

// "(17) position 3 : le mois 13 n'existe pas / month 13 does not exist";
// the English reason alone when the table lacks its French.
std::string bilingualFinding(const gs1::Finding& finding);

}  // namespace composition
