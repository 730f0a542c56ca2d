#include "gs1/check.h"

#include <algorithm>
#include <compare>
#include <cstdint>

#include "gs1/ai_slot.h"
#include "gs1/ai_table.h"
#include "gs1/charset.h"
#include "gs1/check_digit.h"
#include "gs1/data_string.h"
#include "gs1/linters.h"

namespace gs1 {
namespace {


// For a length outside the AI's range.
Finding lengthFault(const AiInfo& info, std::size_t length) {
  const std::size_t low = minValueLength(info);
  const std::size_t high = maxValueLength(info);
  std::string reason;
  if (length == 0)
    reason = "the value is empty";
  else if (low == high)
    reason = "the value must have exactly " + characterCount(low) + ", it has " + std::to_string(length);
  else if (length < low)
    reason = "the value must have at least " + characterCount(low) + ", it has " + std::to_string(length);
  else
    reason = "the value may have at most " + characterCount(high) + ", it has " + std::to_string(length);
  return Finding{std::string(info.ai), 0, std::move(reason), false};
}

// `checkDigitKnown`: the caller has made the last character the mod-10
// check digit of those before it, so a csum over the whole value, digits
// already checked, would pass; it is not run twice.
std::optional<Finding> valueFault(const AiInfo& info, std::string_view value, bool checkDigitKnown = false) {
  if (value.size() < info.minLength || value.size() > info.maxLength) return lengthFault(info, value.size());
  std::size_t at = 0;
  for (const Component& component : info.components) {
    const std::size_t left = value.size() - at;
    if (left == 0 && component.optional) break;
    const std::size_t take = std::min<std::size_t>(left, component.maxLength);
    const auto here = [&](const LintFault& fault) {
      return Finding{std::string(info.ai), at + fault.position, fault.reason, false};
    };
    if (take < component.minLength) {
      return here({1, std::string("this part must have ") +
                          (component.minLength == component.maxLength ? "exactly " : "at least ") +
                          characterCount(component.minLength) + ", it has " + std::to_string(take)});
    }
    const std::string_view text = value.substr(at, take);
    if (LintResult bad = checkCharset(component.charset, text)) return here(*bad);
    const bool digits = component.charset == Charset::N;
    const bool wholeDigits = checkDigitKnown && digits && at == 0 && take == value.size();
    for (const Lint& lint : component.linters) {
      if (wholeDigits && lint.check == &lint::csum) continue;
      // Without GS1's prefix data, a prefix of digits is only a matter of length.
      if (digits && ((lint.check == &lint::gcppos1 && take >= 4) || (lint.check == &lint::gcppos2 && take >= 5))) continue;
      if (LintResult bad = lint.check(text)) return here(*bad);
    }
    at += take;
  }
  return std::nullopt;
}

std::string requirementText(const Requirement& requirement) {
  std::string text = "needs ";
  const std::size_t n = requirement.alternatives.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) text += k + 1 == n ? " or " : ", ";
    const auto& ais = requirement.alternatives[k].ais;
    for (std::size_t j = 0; j < ais.size(); ++j) {
      if (j > 0) text += '+';
      text += '(';
      text += ais[j].text;
      text += ')';
    }
  }
  return text;
}

// The message as the pair rules see it: each element string with its
// dictionary entry, looked up once, and its AI's first occurrence. An AI is
// never excluded nor satisfied by its own occurrences. Element strings are
// grouped by sorting, and the pair rules look AIs up among the first
// occurrences sorted by slot, so that a window's list of thousands of fields
// costs n log n, not n squared.
class Message {
 public:
  explicit Message(const std::vector<Element>& elements)
      : elements_(elements), entries_(elements.size()), heads_(elements.size()) {
    const std::size_t n = elements.size();
    for (std::size_t k = 0; k < n; ++k) {
      entries_[k].slot = aiSlot(elements[k].ai);
      entries_[k].info = aiAtSlot(entries_[k].slot);
      heads_[k] = {entries_[k].slot, k};
    }
    // By AI, then by place: each run is one AI, its first occurrence first.
    // AIs without a slot sort first, then by their text.
    std::sort(heads_.begin(), heads_.end());
    const auto unslotted = std::lower_bound(heads_.begin(), heads_.end(), AiPlace{0, 0});
    std::stable_sort(heads_.begin(), unslotted,
                     [&](const AiPlace& a, const AiPlace& b) { return elements[a.index].ai < elements[b.index].ai; });
    // Group the runs; the first of each AI with a slot moves up to `kept`,
    // never past the run being read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n;) {
      const AiPlace head = heads_[i];
      std::size_t j = i;
      for (; j < n && sameAi(heads_[j].index, head.index); ++j) {
        entries_[heads_[j].index].first = head.index;
        if (elements[heads_[j].index].value != elements[head.index].value) entries_[head.index].differs = true;
      }
      if (head.slot >= 0) heads_[kept++] = head;
      i = j;
    }
    heads_.resize(kept);
  }

  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  std::size_t size() const { return elements_.size(); }
  const AiInfo* info(std::size_t k) const { return entries_[k].info; }
  std::string_view ai(std::size_t k) const {
    return entries_[k].info != nullptr ? entries_[k].info->ai : std::string_view(elements_[k].ai);
  }
  bool firstOccurrence(std::size_t k) const { return entries_[k].first == k; }

  // Each AI once and in the index, and no (8030).
  bool plain() const { return heads_.size() == size() && !hasSignature(); }

  // On a first occurrence: a later one of the same AI has another value.
  bool repeatsDiffer(std::size_t k) const { return entries_[k].differs; }

  void checkRequirements(std::size_t k, std::vector<Finding>& out) const {
    const AiInfo& info = *entries_[k].info;
    for (const Requirement& requirement : info.requirements) {
      if (!met(requirement, entries_[k].slot)) out.push_back({std::string(info.ai), 0, requirementText(requirement), false});
    }
  }

  // Each clash once, by the first of the two AIs in the message that names it.
  void checkExclusions(std::size_t k, std::vector<Finding>& out) const {
    const AiInfo& info = *entries_[k].info;
    if (info.excludes.empty()) return;
    std::vector<std::size_t> clashes;
    for (const AiPattern& p : info.excludes) {
      for (const AiPlace& h : headsIn(p)) {
        if (h.slot != entries_[k].slot) clashes.push_back(h.index);
      }
    }
    if (clashes.empty()) return;
    std::sort(clashes.begin(), clashes.end());
    clashes.erase(std::unique(clashes.begin(), clashes.end()), clashes.end());
    for (const std::size_t j : clashes) {
      if (j < k && entries_[j].info != nullptr && excludes(*entries_[j].info, k)) continue;
      out.push_back({std::string(info.ai), 0, "cannot be combined with (" + std::string(ai(j)) + ")", false});
    }
  }

  // A digital signature covers the keys it signs with their serial parts.
  void checkSignature(std::vector<Finding>& out) const {
    if (!hasSignature()) return;
    struct Key {
      std::string_view ai;
      std::size_t withoutSerial;
    };
    static constexpr Key kKeys[] = {{"253", 13}, {"255", 13}, {"8003", 14}};
    for (std::size_t k = 0; k < size(); ++k) {
      if (!firstOccurrence(k)) continue;
      for (const Key& key : kKeys) {
        if (ai(k) == key.ai && elements_[k].value.size() <= key.withoutSerial) {
          out.push_back(
              {elements_[k].ai, 0, "needs its serial part when a digital signature (8030) is present", false});
        }
      }
    }
  }

 private:
  // An element string's AI slot and place: sorted, they group its AIs.
  struct AiPlace {
    int slot;
    std::size_t index;
    auto operator<=>(const AiPlace&) const = default;
  };
  struct Entry {
    const AiInfo* info = nullptr;
    int slot = -1;          // -1 outside the index: matches no pattern
    std::size_t first = 0;  // the first element string with this AI
    bool differs = false;
  };

  bool sameAi(std::size_t a, std::size_t b) const {
    return entries_[a].slot == entries_[b].slot && (entries_[a].slot >= 0 || elements_[a].ai == elements_[b].ai);
  }

  // The first occurrences of the AIs that `pattern` matches.
  std::span<const AiPlace> headsIn(const AiPattern& pattern) const {
    const auto from = std::lower_bound(heads_.begin(), heads_.end(), AiPlace{pattern.firstSlot, 0});
    return {from, std::lower_bound(from, heads_.end(), AiPlace{pattern.lastSlot + 1, 0})};
  }

  bool hasSignature() const {
    static constexpr std::int16_t k8030 = aiSlot("8030");
    return !headsIn({"8030", k8030, k8030}).empty();
  }

  // Some element string of another AI than the one in `self` matches `pattern`.
  bool present(const AiPattern& pattern, int self) const {
    for (const AiPlace& h : headsIn(pattern)) {
      if (h.slot != self) return true;
    }
    return false;
  }

  bool matches(const AiPattern& pattern, std::size_t k) const {
    return entries_[k].slot >= pattern.firstSlot && entries_[k].slot <= pattern.lastSlot;
  }

  bool excludes(const AiInfo& info, std::size_t k) const {
    for (const AiPattern& p : info.excludes) {
      if (matches(p, k)) return true;
    }
    return false;
  }

  // One alternative wholly present.
  bool met(const Requirement& requirement, int self) const {
    for (const Alternative& alternative : requirement.alternatives) {
      bool all = true;
      for (const AiPattern& p : alternative.ais) {
        if (!present(p, self)) {
          all = false;
          break;
        }
      }
      if (all) return true;
    }
    return false;
  }

  const std::vector<Element>& elements_;
  std::vector<Entry> entries_;
  std::vector<AiPlace> heads_;  // the first occurrence of each AI with a slot, by slot
};

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value's length when it is one run of digits ending in its check digit.
std::size_t checkedKeyLength(const AiInfo* info) {
  if (info == nullptr || info->components.size() != 1) return 0;
  const Component& key = info->components[0];
  const bool withCheckDigit =
      std::any_of(key.linters.begin(), key.linters.end(), [](const Lint& lint) { return lint.check == &lint::csum; });
  if (key.charset != Charset::N || key.maxLength != key.minLength || !withCheckDigit) return 0;
  return key.maxLength;
}

// A 13-digit GTIN-13 with its valid check digit.
bool isGtin13(std::string_view typed) {
  return typed.size() == 13 && allDigits(typed) && checkDigit(typed.substr(0, 12)) == typed[12];
}

// What the keys with a check digit over their whole value are called.
std::string_view keyName(std::string_view ai) {
  if (ai == "00") return "an SSCC";
  if (ai == "01" || ai == "02" || ai == "03") return "a GTIN";
  if (ai == "402") return "a GSIN";
  if (ai.size() == 3 && ai.starts_with("41")) return "a GLN";
  if (ai == "8017" || ai == "8018") return "a GSRN";
  return "the key";
}

std::optional<Finding> shortKeyHint(const AiInfo* info, std::string_view typed) {
  if (checkedKeyLength(info) != 14 || !isGtin13(typed)) return std::nullopt;
  const std::string ai(info->ai);
  return Finding{ai, 0,
                 std::string(typed) + " looks like a GTIN-13 with its check digit; as a 14-digit key it is (" + ai +
                     ")0" + std::string(typed),
                 true};
}

}  // namespace

std::optional<Finding> shortKeyWarning(std::string_view ai, std::string_view typed) {
  return shortKeyHint(findAi(ai), typed);
}

std::optional<Finding> shortKeyFault(std::string_view ai, std::string_view typed) {
  const AiInfo* info = findAi(ai);
  const std::size_t length = checkedKeyLength(info);
  if (length == 0 || typed.size() + 1 != length || !allDigits(typed)) return std::nullopt;
  const std::string shown = "(" + std::string(info->ai) + ")";
  std::string reason = std::to_string(typed.size()) + " digits; " + std::string(keyName(info->ai)) + " is " +
                       std::to_string(length) + " with its check digit: ";
  if (length == 14 && isGtin13(typed)) reason += shown + "0" + std::string(typed) + " if this is a GTIN-13, or ";
  reason += shown + std::string(typed) + checkDigit(typed) + " with its check digit computed";
  return Finding{std::string(info->ai), 0, std::move(reason), false};
}

namespace {

// `infoAt(k)`: element string k's dictionary entry, nullptr if none.
template <class InfoAt>
void valueRules(InfoAt infoAt, const std::vector<Element>& elements, std::vector<Finding>& out,
                std::span<const unsigned char> checkDigitKnown = {}) {
  for (std::size_t k = 0; k < elements.size(); ++k) {
    const AiInfo* info = infoAt(k);
    if (info == nullptr) {
      out.push_back({elements[k].ai, 0, "not an AI of GS1's dictionary", false});
      continue;
    }
    const bool known = k < checkDigitKnown.size() && checkDigitKnown[k] != 0;
    if (auto bad = valueFault(*info, elements[k].value, known)) out.push_back(std::move(*bad));
    if (elements[k].value.size() == 13) {
      if (auto hint = shortKeyHint(info, elements[k].value)) out.push_back(std::move(*hint));
    }
  }
}

void repeatRule(const Message& message, const std::vector<Element>& elements, std::vector<Finding>& out) {
  for (std::size_t k = 0; k < message.size(); ++k) {
    if (message.firstOccurrence(k) && message.repeatsDiffer(k)) {
      out.push_back({elements[k].ai, 0, "appears more than once with different values", false});
    }
  }
}

// req= and ex=: they depend only on which AIs stand in which order.
void pairRules(const Message& message, std::vector<Finding>& out) {
  for (std::size_t k = 0; k < message.size(); ++k) {
    if (!message.firstOccurrence(k) || message.info(k) == nullptr) continue;
    message.checkRequirements(k, out);
    message.checkExclusions(k, out);
  }
}

}  // namespace

void checkElements(const std::vector<Element>& elements, std::vector<Finding>& out) {
  const Message message(elements);
  valueRules([&](std::size_t k) { return message.info(k); }, elements, out);
  repeatRule(message, elements, out);
  pairRules(message, out);
  message.checkSignature(out);
}

Checker::Shape* Checker::find() {
  for (std::size_t k = 0; k < used_; ++k) {
    if (shapes_[k].aiSlots == key_) return &shapes_[k];
  }
  return nullptr;
}

void Checker::check(const std::vector<Element>& elements, std::vector<Finding>& out,
                    std::span<const unsigned char> checkDigitKnown) {
  key_.resize(elements.size());
  for (std::size_t k = 0; k < elements.size(); ++k) key_[k] = aiSlot(elements[k].ai);
  const auto infoAt = [&](std::size_t k) { return aiAtSlot(key_[k]); };
  Shape* shape = find();
  if (shape != nullptr && shape->plain) {
    // No AI twice, so no repeat; no signature: the values and the pairs.
    valueRules(infoAt, elements, out, checkDigitKnown);
    if (!shape->findings.empty()) out.insert(out.end(), shape->findings.begin(), shape->findings.end());
    return;
  }
  const Message message(elements);
  valueRules(infoAt, elements, out, checkDigitKnown);
  repeatRule(message, elements, out);
  if (shape == nullptr) {
    shape = &shapes_[next_];
    next_ = (next_ + 1) % kShapes;
    used_ = std::max(used_, next_ == 0 ? kShapes : next_);
    shape->aiSlots = key_;
    shape->findings.clear();
    pairRules(message, shape->findings);
    shape->plain = message.plain();
  }
  if (!shape->findings.empty()) out.insert(out.end(), shape->findings.begin(), shape->findings.end());
  message.checkSignature(out);
}

std::vector<Finding> checkDataString(std::string_view data) {
  std::vector<Finding> findings;
  std::vector<Element> elements;
  if (parseDataString(data, elements, findings)) checkElements(elements, findings);
  return findings;
}

}  // namespace gs1
