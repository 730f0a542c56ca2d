#include "gs1/check.h"

#include <algorithm>

#include "gs1/ai_slot.h"
#include "gs1/ai_table.h"
#include "gs1/charset.h"
#include "gs1/check_digit.h"
#include "gs1/data_string.h"
#include "gs1/linters.h"

namespace gs1 {
namespace {

std::string characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

// For a length outside the AI's range.
Finding lengthFault(const AiInfo& info, std::size_t length) {
  const std::size_t low = minValueLength(info);
  const std::size_t high = maxValueLength(info);
  std::string reason;
  if (length == 0)
    reason = "the value is empty";
  else if (low == high)
    reason = "the value must have exactly " + characters(low) + ", it has " + std::to_string(length);
  else if (length < low)
    reason = "the value must have at least " + characters(low) + ", it has " + std::to_string(length);
  else
    reason = "the value may have at most " + characters(high) + ", it has " + std::to_string(length);
  return Finding{std::string(info.ai), 0, std::move(reason), false};
}

std::optional<Finding> valueFault(const AiInfo& info, std::string_view value) {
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
                          characters(component.minLength) + ", it has " + std::to_string(take)});
    }
    const std::string_view text = value.substr(at, take);
    if (LintResult bad = checkCharset(component.charset, text)) return here(*bad);
    for (const Lint& lint : component.linters) {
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
// dictionary entry, looked up once. An AI is never excluded nor satisfied by
// its own occurrences.
class Message {
 public:
  explicit Message(const std::vector<Element>& elements) : elements_(elements) {
    if (elements.size() > kInline) spill_.resize(elements.size());
    slots_ = elements.size() > kInline ? spill_.data() : inline_;
    for (std::size_t k = 0; k < elements.size(); ++k) {
      Slot& slot = slots_[k];
      slot.slot = aiSlot(elements[k].ai);
      slot.info = aiAtSlot(slot.slot);
      slot.ai = slot.info != nullptr ? slot.info->ai : std::string_view(elements[k].ai);
      slot.first = true;
      for (std::size_t j = 0; j < k && slot.first; ++j) slot.first = !sameAi(j, k);
    }
  }

  std::size_t size() const { return elements_.size(); }
  const AiInfo* info(std::size_t k) const { return slots_[k].info; }
  std::string_view ai(std::size_t k) const { return slots_[k].ai; }
  bool firstOccurrence(std::size_t k) const { return slots_[k].first; }
  int slot(std::size_t k) const { return slots_[k].slot; }

  bool sameAi(std::size_t j, std::size_t k) const {
    return slots_[j].info != nullptr ? slots_[j].info == slots_[k].info : slots_[j].ai == slots_[k].ai;
  }

  // Some element string other than `self`'s AI matches `pattern`.
  bool present(const AiPattern& pattern, const AiInfo* self) const {
    for (std::size_t k = 0; k < size(); ++k) {
      if (slots_[k].info != self && matches(pattern, k)) return true;
    }
    return false;
  }

  void checkRepeat(std::size_t k, std::vector<Finding>& out) const {
    for (std::size_t j = k + 1; j < size(); ++j) {
      if (sameAi(j, k) && elements_[j].value != elements_[k].value) {
        out.push_back({elements_[k].ai, 0, "appears more than once with different values", false});
        return;
      }
    }
  }

  void checkRequirements(const AiInfo& info, std::vector<Finding>& out) const {
    for (const Requirement& requirement : info.requirements) {
      if (!met(requirement, &info)) out.push_back({std::string(info.ai), 0, requirementText(requirement), false});
    }
  }

  // Each clash once, by the first of the two AIs in the message that names it.
  void checkExclusions(std::size_t k, std::vector<Finding>& out) const {
    const AiInfo& info = *slots_[k].info;
    if (info.excludes.empty()) return;
    for (std::size_t j = 0; j < size(); ++j) {
      if (sameAi(j, k) || !firstOccurrence(j)) continue;
      if (!excludes(info, j)) continue;
      if (j < k && slots_[j].info != nullptr && excludes(*slots_[j].info, k)) continue;
      out.push_back({std::string(info.ai), 0, "cannot be combined with (" + std::string(ai(j)) + ")", false});
    }
  }

  // A digital signature covers the keys it signs with their serial parts.
  void checkSignature(std::vector<Finding>& out) const {
    static constexpr int k8030 = aiSlot("8030");
    if (std::none_of(slots_, slots_ + size(), [](const Slot& s) { return s.slot == k8030; })) return;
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
  bool matches(const AiPattern& pattern, std::size_t k) const {
    return slots_[k].slot >= pattern.firstSlot && slots_[k].slot <= pattern.lastSlot;
  }

  bool excludes(const AiInfo& info, std::size_t k) const {
    for (const AiPattern& p : info.excludes) {
      if (matches(p, k)) return true;
    }
    return false;
  }

  // One alternative wholly present. Plain loops: this runs for every
  // element string of every label.
  bool met(const Requirement& requirement, const AiInfo* self) const {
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
    std::string_view ai;
    int slot;    // -1 outside the index: matches no pattern
    bool first;  // no earlier element string has this AI
  };
  static constexpr std::size_t kInline = 8;  // most labels; more spill to the heap
  const std::vector<Element>& elements_;
  Slot inline_[kInline];
  std::vector<Slot> spill_;
  Slot* slots_;
};

std::optional<Finding> shortKeyHint(const AiInfo* info, std::string_view typed) {
  if (info == nullptr || info->components.size() != 1 || typed.size() != 13) return std::nullopt;
  const Component& key = info->components[0];
  const bool withCheckDigit =
      std::any_of(key.linters.begin(), key.linters.end(), [](const Lint& lint) { return lint.check == &lint::csum; });
  if (key.charset != Charset::N || key.maxLength != 14 || key.minLength != 14 || !withCheckDigit) return std::nullopt;
  if (!std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  if (checkDigit(typed.substr(0, 12)) != typed[12]) return std::nullopt;
  const std::string ai(info->ai);
  return Finding{ai, 0,
                 std::string(typed) + " looks like a GTIN-13 with its check digit; as a 14-digit key it is (" + ai +
                     ")0" + std::string(typed),
                 true};
}

}  // namespace

std::optional<Finding> checkValue(std::string_view ai, std::string_view value) {
  const AiInfo* info = findAi(ai);
  if (info == nullptr) return Finding{std::string(ai), 0, "not an AI of GS1's dictionary", false};
  return valueFault(*info, value);
}

std::optional<Finding> shortKeyWarning(std::string_view ai, std::string_view typed) {
  return shortKeyHint(findAi(ai), typed);
}

namespace {

void valueRules(const Message& message, const std::vector<Element>& elements, std::vector<Finding>& out) {
  for (std::size_t k = 0; k < message.size(); ++k) {
    const AiInfo* info = message.info(k);
    if (info == nullptr) {
      out.push_back({elements[k].ai, 0, "not an AI of GS1's dictionary", false});
      continue;
    }
    if (auto bad = valueFault(*info, elements[k].value)) out.push_back(std::move(*bad));
    if (elements[k].value.size() == 13) {
      if (auto hint = shortKeyHint(info, elements[k].value)) out.push_back(std::move(*hint));
    }
  }
}

void repeatRule(const Message& message, std::vector<Finding>& out) {
  for (std::size_t k = 0; k < message.size(); ++k) {
    if (message.firstOccurrence(k)) message.checkRepeat(k, out);
  }
}

// req= and ex=: they depend only on which AIs stand in which order.
void pairRules(const Message& message, std::vector<Finding>& out) {
  for (std::size_t k = 0; k < message.size(); ++k) {
    if (!message.firstOccurrence(k)) continue;
    if (const AiInfo* info = message.info(k)) {
      message.checkRequirements(*info, out);
      message.checkExclusions(k, out);
    }
  }
}

}  // namespace

void checkElements(const std::vector<Element>& elements, std::vector<Finding>& out) {
  const Message message(elements);
  valueRules(message, elements, out);
  repeatRule(message, out);
  pairRules(message, out);
  message.checkSignature(out);
}

void Checker::check(const std::vector<Element>& elements, std::vector<Finding>& out) {
  const Message message(elements);
  valueRules(message, elements, out);
  repeatRule(message, out);
  key_.resize(message.size());
  for (std::size_t k = 0; k < message.size(); ++k) key_[k] = message.slot(k);
  Shape* shape = nullptr;
  for (std::size_t k = 0; k < used_ && shape == nullptr; ++k) {
    if (shapes_[k].aiSlots == key_) shape = &shapes_[k];
  }
  if (shape == nullptr) {
    shape = &shapes_[next_];
    next_ = (next_ + 1) % kShapes;
    used_ = std::max(used_, next_ == 0 ? kShapes : next_);
    shape->aiSlots = key_;
    shape->findings.clear();
    pairRules(message, shape->findings);
  }
  out.insert(out.end(), shape->findings.begin(), shape->findings.end());
  message.checkSignature(out);
}

std::vector<Finding> checkDataString(std::string_view data) {
  std::vector<Finding> findings;
  std::vector<Element> elements;
  if (parseDataString(data, elements, findings)) checkElements(elements, findings);
  return findings;
}

}  // namespace gs1
