#include "gs1/check.h"

#include <algorithm>

#include "gs1/ai_table.h"
#include "gs1/charset.h"
#include "gs1/check_digit.h"
#include "gs1/data_string.h"

namespace gs1 {
namespace {

std::string characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

std::optional<Finding> lengthFault(const AiInfo& info, std::size_t length) {
  const std::size_t low = minValueLength(info);
  const std::size_t high = maxValueLength(info);
  if (length >= low && length <= high) return std::nullopt;
  std::string reason;
  if (length == 0) reason = "the value is empty";
  else if (low == high) reason = "the value must have exactly " + characters(low) + ", it has " + std::to_string(length);
  else if (length < low) reason = "the value must have at least " + characters(low) + ", it has " + std::to_string(length);
  else reason = "the value may have at most " + characters(high) + ", it has " + std::to_string(length);
  return Finding{std::string(info.ai), 0, std::move(reason), false};
}

std::optional<Finding> valueFault(const AiInfo& info, std::string_view value) {
  if (auto bad = lengthFault(info, value.size())) return bad;
  std::size_t at = 0;
  for (const Component& component : info.components) {
    const std::size_t left = value.size() - at;
    if (left == 0 && component.optional) break;
    const std::size_t take = std::min<std::size_t>(left, component.maxLength);
    const auto here = [&](const LintFault& fault) {
      return Finding{std::string(info.ai), at + fault.position, fault.reason, false};
    };
    if (take < component.minLength) {
      return here({1, std::string("this part must have ") + (component.minLength == component.maxLength ? "exactly " : "at least ") +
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

bool present(const std::vector<Element>& elements, std::string_view pattern, std::string_view self) {
  return std::any_of(elements.begin(), elements.end(), [&](const Element& e) {
    return e.ai != self && matchesPattern(pattern, e.ai);
  });
}

bool firstOccurrence(const std::vector<Element>& elements, std::size_t k) {
  for (std::size_t j = 0; j < k; ++j) {
    if (elements[j].ai == elements[k].ai) return false;
  }
  return true;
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
      text += ais[j];
      text += ')';
    }
  }
  return text;
}

void checkRequirements(const std::vector<Element>& elements, const AiInfo& info, std::vector<Finding>& out) {
  for (const Requirement& requirement : info.requirements) {
    const bool met = std::any_of(requirement.alternatives.begin(), requirement.alternatives.end(),
                                 [&](const Alternative& alternative) {
                                   return std::all_of(alternative.ais.begin(), alternative.ais.end(),
                                                      [&](std::string_view p) { return present(elements, p, info.ai); });
                                 });
    if (!met) out.push_back({std::string(info.ai), 0, requirementText(requirement), false});
  }
}

// Each clash once, by the first of the two AIs in the message that names it.
void checkExclusions(const std::vector<Element>& elements, std::size_t k, const AiInfo& info,
                     std::vector<Finding>& out) {
  for (std::size_t j = 0; j < elements.size(); ++j) {
    const std::string& other = elements[j].ai;
    if (other == info.ai || !firstOccurrence(elements, j)) continue;
    const bool excluded = std::any_of(info.excludes.begin(), info.excludes.end(),
                                      [&](std::string_view p) { return matchesPattern(p, other); });
    if (!excluded) continue;
    if (j < k) {
      const AiInfo* earlier = findAi(other);
      const bool named = earlier != nullptr && std::any_of(earlier->excludes.begin(), earlier->excludes.end(),
                                                           [&](std::string_view p) { return matchesPattern(p, info.ai); });
      if (named) continue;
    }
    out.push_back({std::string(info.ai), 0, "cannot be combined with (" + other + ")", false});
  }
}

// A digital signature covers the keys it signs with their serial parts.
void checkSignature(const std::vector<Element>& elements, std::vector<Finding>& out) {
  if (!present(elements, "8030", {})) return;
  struct Key {
    std::string_view ai;
    std::size_t withoutSerial;
  };
  static constexpr Key kKeys[] = {{"253", 13}, {"255", 13}, {"8003", 14}};
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (!firstOccurrence(elements, k)) continue;
    for (const Key& key : kKeys) {
      if (elements[k].ai == key.ai && elements[k].value.size() <= key.withoutSerial) {
        out.push_back({elements[k].ai, 0, "needs its serial part when a digital signature (8030) is present", false});
      }
    }
  }
}

}  // namespace

std::optional<Finding> checkValue(std::string_view ai, std::string_view value) {
  const AiInfo* info = findAi(ai);
  if (info == nullptr) return Finding{std::string(ai), 0, "not an AI of GS1's dictionary", false};
  return valueFault(*info, value);
}

std::optional<Finding> shortKeyWarning(std::string_view ai, std::string_view typed) {
  const AiInfo* info = findAi(ai);
  if (info == nullptr || info->components.size() != 1) return std::nullopt;
  const Component& key = info->components[0];
  const bool withCheckDigit = std::any_of(key.linters.begin(), key.linters.end(),
                                          [](const Lint& lint) { return lint.name == "csum"; });
  if (key.charset != Charset::N || key.maxLength != 14 || key.minLength != 14 || !withCheckDigit) return std::nullopt;
  if (typed.size() != 13 || !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  if (checkDigit(typed.substr(0, 12)) != typed[12]) return std::nullopt;
  return Finding{std::string(ai), 0,
                 std::string(typed) + " looks like a GTIN-13 with its check digit; as a 14-digit key it is (" +
                     std::string(ai) + ")0" + std::string(typed),
                 true};
}

void checkElements(const std::vector<Element>& elements, std::vector<Finding>& out) {
  for (const Element& element : elements) {
    if (auto bad = checkValue(element.ai, element.value)) out.push_back(std::move(*bad));
    if (auto hint = shortKeyWarning(element.ai, element.value)) out.push_back(std::move(*hint));
  }
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (!firstOccurrence(elements, k)) continue;
    for (std::size_t j = k + 1; j < elements.size(); ++j) {
      if (elements[j].ai == elements[k].ai && elements[j].value != elements[k].value) {
        out.push_back({elements[k].ai, 0, "appears more than once with different values", false});
        break;
      }
    }
    const AiInfo* info = findAi(elements[k].ai);
    if (info == nullptr) continue;
    checkRequirements(elements, *info, out);
    checkExclusions(elements, k, *info, out);
  }
  checkSignature(elements, out);
}

std::vector<Finding> checkDataString(std::string_view data) {
  std::vector<Finding> findings;
  std::vector<Element> elements;
  if (parseDataString(data, elements, findings)) checkElements(elements, findings);
  return findings;
}

}  // namespace gs1
