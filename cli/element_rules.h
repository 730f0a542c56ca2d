#pragma once
// The catalogue's rules applied to one typed element string, as the field
// dialog applies them: length, digits only, check digit.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/app_id.h"
#include "catalogue/catalogue.h"
#include "gs1/element.h"
#include "reading/element_string.h"

namespace cli {

// An element string ready for the data string: the value is complete,
// its check digit included.
using ElementString = gs1::Element;

// The first catalogue entry of each AI, as the dialog's list offers them in
// file order. Holds pointers into `catalogue`, which must outlive it unchanged.
class AiIndex {
 public:
  explicit AiIndex(const catalogue::Catalogue& catalogue);
  const catalogue::APpId* find(std::string_view ai) const;

 private:
  static constexpr int kSlots = 11110;
  static int slotOf(std::string_view ai);

  std::vector<const catalogue::APpId*> bySlot_;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, const catalogue::APpId*, Hash, std::equal_to<>> byId_;
};

// Checks `typed` against `entry` and completes its value:
// - every character is one of the codes 32..126, and a digit unless alphanum;
// - without a check digit: exactly longueur characters when fixe, at most
//   longueur when variable (a longueur of 0 or less: no maximum, as the dialog);
// - with a check digit: longueur characters (or, variable, up to longueur)
//   get their digit appended; longueur + 1 characters have their last digit
//   verified.
// The value must not be empty. Returns false with `error` ("(AI): what").
bool completeElement(const TypedElement& typed, const catalogue::APpId& entry, ElementString& out,
                     std::string& error);

}  // namespace cli
