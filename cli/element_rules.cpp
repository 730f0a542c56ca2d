/*
 * Finds the catalogue's rules for an AI and applies them to a typed value. AiIndex keeps the rules
 * in an array where gs1::aiSlot gives a slot, otherwise in a list sorted by id; in both, the first
 * catalogue entry of an AI wins. The rules that find returns go to completeElement, which checks
 * the characters, then the length and check digit, and stops at the first fault.
 */
#include "cli/element_rules.h"

#include <algorithm>

#include "gs1/ai_slot.h"
#include "gs1/charset.h"
#include "gs1/check_digit.h"

namespace cli {
AiIndex::AiIndex(const catalogue::Catalogue& catalogue) : ownSlots_(gs1::kAiSlots) {
  for (const catalogue::APpId& entry : catalogue.entries()) {
    const ValueRules rules{entry.longueur, entry.fixe, entry.checksum, entry.alphanum, true};
    const int slot = gs1::aiSlot(entry.id);
    if (slot >= 0) {
      ValueRules& held = ownSlots_[static_cast<std::size_t>(slot)];
      if (!held.known) held = rules;
    } else {
      ownIds_.push_back(entry.id);
      ownOthers_.push_back({{}, rules});
    }
  }
  // The views are set only once ownIds_ is complete: growing that vector moves its strings, which
  // could leave earlier views dangling.
  for (std::size_t k = 0; k < ownIds_.size(); ++k) ownOthers_[k].id = ownIds_[k];
  // Sorted, the first entry of an id ahead of later ones.
  std::stable_sort(ownOthers_.begin(), ownOthers_.end(),
                   [](const NamedRules& a, const NamedRules& b) { return a.id < b.id; });
  // Both refer to the index's own vectors. Moving a vector hands over its heap block, so the
  // pointer, the span and the id views stay valid in a moved index; a memberwise copy would still
  // refer to its source.
  slots_ = ownSlots_.data();
  others_ = ownOthers_;
}

const ValueRules* AiIndex::find(std::string_view ai) const {
  const int slot = gs1::aiSlot(ai);
  if (slot >= 0) {
    // A slot exists whether or not the catalogue filled it; known tells the two apart.
    const ValueRules& rules = slots_[slot];
    return rules.known ? &rules : nullptr;
  }
  const auto it = std::lower_bound(others_.begin(), others_.end(), ai,
                                   [](const NamedRules& named, std::string_view id) { return named.id < id; });
  return it != others_.end() && it->id == ai ? &it->rules : nullptr;
}

bool completeElement(const reading::TypedElement& typed, const ValueRules& entry, ElementString& out,
                     std::string& error) {
  const std::string& value = typed.value;
  const auto prefix = [&] { return "(" + reading::shownAi(typed.ai) + "): "; };
  if (value.empty()) {
    error = prefix() + "the value is empty";
    return false;
  }
  for (std::size_t k = 0; k < value.size(); ++k) {
    const auto c = static_cast<unsigned char>(value[k]);
    if (c < 32 || c > 126) {
      error = prefix() + "character " + std::to_string(k + 1) + " of the value is " + gs1::describeCharacter(c) +
              "; a value holds only the characters of codes 32 to 126";
      return false;
    }
    if (!entry.alphanum && !(c >= '0' && c <= '9')) {
      error = prefix() + "the value must hold digits only; character " + std::to_string(k + 1) + " is " +
              gs1::describeCharacter(c);
      return false;
    }
  }

  const long long length = static_cast<long long>(value.size());
  const long long typedLength = entry.longueur;
  const bool noMaximum = !entry.fixe && typedLength <= 0;
  // Set before the length is checked, so after a false return out may hold an unfinished value.
  out.ai = typed.ai;
  out.value = value;

  if (!entry.checksum) {
    if (entry.fixe && length != typedLength) {
      error = prefix() + "the value must have exactly " + gs1::characterCount(typedLength) + ", it has " + std::to_string(length);
      return false;
    }
    if (!entry.fixe && !noMaximum && length > typedLength) {
      error = prefix() + "the value may have at most " + gs1::characterCount(typedLength) + ", it has " + std::to_string(length);
      return false;
    }
    return true;
  }

  // With fixe and a longueur of 13, 13 characters get a 14th, 14 have their last one verified, and
  // 12 or 15 are refused. A variable value of up to longueur characters is taken as typed without
  // its digit.
  const bool append = entry.fixe ? length == typedLength : (noMaximum || length <= typedLength);
  if (append) {
    out.value += gs1::checkDigit(value);
    return true;
  }
  if (length != typedLength + 1) {
    error = prefix() + (entry.fixe ? "the value must have exactly " : "the value may have at most ") +
            gs1::characterCount(typedLength) + ", or " + std::to_string(typedLength + 1) +
            " with its check digit; it has " + std::to_string(length);
    return false;
  }
  const std::string_view body = std::string_view(value).substr(0, value.size() - 1);
  const char right = gs1::checkDigit(body);
  if (value.back() != right) {
    const auto last = static_cast<unsigned char>(value.back());
    error = prefix() + "wrong check digit " +
            (last >= '0' && last <= '9' ? std::string(1, value.back()) : gs1::describeCharacter(last)) +
            "; the right one is " + right;
    return false;
  }
  return true;
}

}  // namespace cli
