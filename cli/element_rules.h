#pragma once
// The catalogue's rules applied to one typed element string, as the field
// dialog applies them: length, digits only, check digit.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "gs1/element.h"
#include "reading/element_string.h"

namespace cli {

// An element string ready for the data string: the value is complete,
// its check digit included.
using ElementString = gs1::Element;

// What the command needs of a catalogue entry: the rules of its value.
struct ValueRules {
  std::int16_t longueur = 0;  // exact (fixe) or maximum length, check digit excluded
  bool fixe = false;
  bool checksum = false;
  bool alphanum = false;
  bool known = false;  // the catalogue has an entry for this AI
};

// An AI that has no slot (not two to four digits) and its rules.
struct NamedRules {
  std::string_view id;
  ValueRules rules;
};

// The rules of the first catalogue entry of each AI, as the dialog's list
// offers them in file order.
class AiIndex {
 public:
  explicit AiIndex(const catalogue::Catalogue& catalogue);
  // `slots`: gs1::kAiSlots of them, indexed by gs1::aiSlot; `others` sorted
  // by id. Both must outlive the index.
  AiIndex(const ValueRules* slots, std::span<const NamedRules> others) : slots_(slots), others_(others) {}
  AiIndex(AiIndex&&) = default;
  AiIndex& operator=(AiIndex&&) = default;

  const ValueRules* find(std::string_view ai) const;

 private:
  std::vector<ValueRules> ownSlots_;
  std::vector<std::string> ownIds_;
  std::vector<NamedRules> ownOthers_;
  const ValueRules* slots_;
  std::span<const NamedRules> others_;
};

// Checks `typed` against `rules` and completes its value:
// - every character is one of the codes 32..126, and a digit unless alphanum;
// - without a check digit: exactly longueur characters when fixe, at most
//   longueur when variable (a longueur of 0 or less: no maximum, as the dialog);
// - with a check digit: longueur characters (or, variable, up to longueur)
//   get their digit appended; longueur + 1 characters have their last digit
//   verified.
// The value must not be empty. Returns false with `error` ("(AI): what").
bool completeElement(const reading::TypedElement& typed, const ValueRules& rules, ElementString& out,
                     std::string& error);

}  // namespace cli
