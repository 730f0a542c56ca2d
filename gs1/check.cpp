#include "gs1/check.h"

#include <algorithm>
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
  explicit Message(const std::vector<Element>& elements) : elements_(elements) {
    const std::size_t n = elements.size();
    if (n > kInline) {
      spill_.resize(n);
      spillKeys_.resize(n);
    }
    slots_ = n > kInline ? spill_.data() : inline_;
    heads_ = n > kInline ? spillKeys_.data() : inlineKeys_;
    std::uint64_t* keys = heads_;
    for (std::size_t k = 0; k < n; ++k) {
      Slot& slot = slots_[k];
      slot.slot = aiSlot(elements[k].ai);
      slot.info = aiAtSlot(slot.slot);
      slot.differs = false;
      keys[k] = key(slot.slot, k);
    }
    // By AI, then by place: each run is one AI, its first occurrence first.
    // AIs without a slot sort first, then by their text.
    if (n <= 16) {
      for (std::size_t k = 1; k < n; ++k) {
        const std::uint64_t moving = keys[k];
        std::size_t j = k;
        for (; j > 0 && keys[j - 1] > moving; --j) keys[j] = keys[j - 1];
        keys[j] = moving;
      }
    } else {
      std::sort(keys, keys + n);
    }
    std::size_t unslotted = 0;
    while (unslotted < n && keys[unslotted] < key(0, 0)) ++unslotted;
    if (unslotted > 1) {
      std::stable_sort(keys, keys + unslotted, [&](std::uint64_t a, std::uint64_t b) {
        return elements[index(a)].ai < elements[index(b)].ai;
      });
    }
    // Group the runs; the first of each AI with a slot stays in `keys`,
    // which then holds the heads, by slot.
    for (std::size_t i = 0; i < n;) {
      const std::uint32_t head = index(keys[i]);
      const int s = slots_[head].slot;
      slots_[head].first = head;
      std::size_t j = i + 1;
      for (; j < n && slots_[index(keys[j])].slot == s &&
             (s >= 0 || elements[index(keys[j])].ai == elements[head].ai);
           ++j) {
        const std::uint32_t other = index(keys[j]);
        slots_[other].first = head;
        if (elements[other].value != elements[head].value) slots_[head].differs = true;
      }
      if (s >= 0) heads_[headCount_++] = key(s, head);
      i = j;
    }
  }

  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  std::size_t size() const { return elements_.size(); }
  const AiInfo* info(std::size_t k) const { return slots_[k].info; }
  std::string_view ai(std::size_t k) const {
    return slots_[k].info != nullptr ? slots_[k].info->ai : std::string_view(elements_[k].ai);
  }
  bool firstOccurrence(std::size_t k) const { return slots_[k].first == k; }
  int slot(std::size_t k) const { return slots_[k].slot; }

  // Each AI once and in the index, and no (8030).
  bool plain() const {
    static constexpr int k8030 = aiSlot("8030");
    if (headCount_ != size()) return false;
    const std::uint64_t* signature = firstHead(k8030);
    return signature == heads_ + headCount_ || slotOf(*signature) != k8030;
  }

  // On a first occurrence: a later one of the same AI has another value.
  bool repeatsDiffer(std::size_t k) const { return slots_[k].differs; }

  void checkRequirements(std::size_t k, std::vector<Finding>& out) const {
    const AiInfo& info = *slots_[k].info;
    for (const Requirement& requirement : info.requirements) {
      if (!met(requirement, slots_[k].slot)) out.push_back({std::string(info.ai), 0, requirementText(requirement), false});
    }
  }

  // Each clash once, by the first of the two AIs in the message that names it.
  void checkExclusions(std::size_t k, std::vector<Finding>& out) const {
    const AiInfo& info = *slots_[k].info;
    if (info.excludes.empty()) return;
    std::vector<std::uint32_t> clashes;
    for (const AiPattern& p : info.excludes) {
      for (const std::uint64_t* h = firstHead(p.firstSlot); h != heads_ + headCount_ && slotOf(*h) <= p.lastSlot; ++h) {
        if (slotOf(*h) != slots_[k].slot) clashes.push_back(index(*h));
      }
    }
    if (clashes.empty()) return;
    std::sort(clashes.begin(), clashes.end());
    clashes.erase(std::unique(clashes.begin(), clashes.end()), clashes.end());
    for (const std::uint32_t j : clashes) {
      if (j < k && slots_[j].info != nullptr && excludes(*slots_[j].info, k)) continue;
      out.push_back({std::string(info.ai), 0, "cannot be combined with (" + std::string(ai(j)) + ")", false});
    }
  }

  // A digital signature covers the keys it signs with their serial parts.
  void checkSignature(std::vector<Finding>& out) const {
    static constexpr int k8030 = aiSlot("8030");
    const std::uint64_t* signature = firstHead(k8030);
    if (signature == heads_ + headCount_ || slotOf(*signature) != k8030) return;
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
  // An element string's AI slot and place in one sortable number.
  static std::uint64_t key(int slot, std::size_t k) {
    return static_cast<std::uint64_t>(slot + 1) << 32 | static_cast<std::uint32_t>(k);
  }
  static std::uint32_t index(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
  static int slotOf(std::uint64_t key) { return static_cast<int>(key >> 32) - 1; }

  // The first AI in the message whose slot is `slot` or more.
  const std::uint64_t* firstHead(int slot) const { return std::lower_bound(heads_, heads_ + headCount_, key(slot, 0)); }

  // Some element string of another AI than the one in `self` matches `pattern`.
  bool present(const AiPattern& pattern, int self) const {
    for (const std::uint64_t* h = firstHead(pattern.firstSlot); h != heads_ + headCount_ && slotOf(*h) <= pattern.lastSlot;
         ++h) {
      if (slotOf(*h) != self) return true;
    }
    return false;
  }

  bool matches(const AiPattern& pattern, std::size_t k) const {
    return slots_[k].slot >= pattern.firstSlot && slots_[k].slot <= pattern.lastSlot;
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

  struct Slot {
    const AiInfo* info;
    int slot;             // -1 outside the index: matches no pattern
    std::uint32_t first;  // the first element string with this AI
    bool differs;
  };
  static constexpr std::size_t kInline = 8;  // most labels; more spill to the heap
  const std::vector<Element>& elements_;
  Slot inline_[kInline];
  std::uint64_t inlineKeys_[kInline];
  std::vector<Slot> spill_;
  std::vector<std::uint64_t> spillKeys_;
  Slot* slots_;
  std::uint64_t* heads_;  // the first occurrence of each AI with a slot, by slot
  std::size_t headCount_ = 0;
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

// Shapes mostly differ in their first AI: compare from there, no call.
Checker::Shape* Checker::find(std::size_t n) {
  for (std::size_t k = 0; k < used_; ++k) {
    const std::vector<int>& slots = shapes_[k].aiSlots;
    if (slots.size() != n) continue;
    std::size_t j = 0;
    while (j < n && slots[j] == key_[j]) ++j;
    if (j == n) return &shapes_[k];
  }
  return nullptr;
}

void Checker::check(const std::vector<Element>& elements, std::vector<Finding>& out,
                    std::span<const unsigned char> checkDigitKnown) {
  const std::size_t n = elements.size();
  key_.resize(n);
  infos_.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    key_[k] = aiSlot(elements[k].ai);
    infos_[k] = aiAtSlot(key_[k]);
  }
  Shape* shape = find(n);
  if (shape != nullptr && shape->plain) {
    // No AI twice, so no repeat; no signature: the values and the pairs.
    valueRules([&](std::size_t k) { return infos_[k]; }, elements, out, checkDigitKnown);
    if (!shape->findings.empty()) out.insert(out.end(), shape->findings.begin(), shape->findings.end());
    return;
  }
  const Message message(elements);
  valueRules([&](std::size_t k) { return infos_[k]; }, elements, out, checkDigitKnown);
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
