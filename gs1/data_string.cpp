#include "gs1/data_string.h"

#include <algorithm>

#include "gs1/ai_slot.h"
#include "gs1/ai_table.h"

namespace gs1 {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The dictionary's AI that `text` starts with; AIs are prefix-free.
const AiInfo* aiAt(std::string_view text) {
  for (std::size_t length = 2; length <= 4 && length <= text.size(); ++length) {
    if (!isDigit(text[length - 1]) || !isDigit(text[0])) return nullptr;
    if (const AiInfo* info = aiAtSlot(aiSlot(text.substr(0, length)))) return info;
  }
  return nullptr;
}

std::string shownStart(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 8)) {
    shown += c == kFnc1 ? std::string("<FNC1>") : std::string(1, c);
  }
  return shown;
}

// An FNC1 may follow an element string whose AI is of predefined length
// (readers skip it) and must follow every other one but the last.
bool needsSeparator(const AiInfo& info, std::size_t valueLength) {
  return !info.predefinedLength || valueLength != maxValueLength(info);
}

}  // namespace

bool parseDataString(std::string_view data, std::vector<Element>& out, std::vector<Finding>& findings) {
  // The elements already in `out` are written over, so that a batch reuses
  // their strings; `count` are this data string's.
  std::size_t count = 0;
  const auto done = [&](bool split) {
    out.resize(count);
    return split;
  };
  if (data.empty() || data[0] != kFnc1) {
    findings.push_back({"", 0, "the data string does not start with FNC1", false});
    return done(false);
  }
  std::size_t at = 1;
  bool fnc1Allowed = false;  // one FNC1 may stand here
  bool fnc1Needed = false;   // and one must, before another element string
  while (at < data.size()) {
    if (data[at] == kFnc1) {
      if (!fnc1Allowed) findings.push_back({"", at + 1, "an FNC1 where no element string ends", false});
      fnc1Allowed = fnc1Needed = false;
      ++at;
      if (at == data.size() && count > 0) findings.push_back({"", at, "the data string ends with FNC1", false});
      continue;
    }
    const AiInfo* info = aiAt(data.substr(at));
    if (info == nullptr) {
      findings.push_back(
          {"", at + 1, "no AI of GS1's dictionary starts here: \"" + shownStart(data.substr(at)) + "\"", false});
      return done(false);
    }
    if (fnc1Needed) {
      findings.push_back(
          {out[count - 1].ai, 0,
           "needs FNC1 after it: a reader that follows GS1 takes (" + std::string(info->ai) + ") for part of its value",
           false});
    }
    at += info->ai.size();
    const std::size_t maximum = maxValueLength(*info);
    std::size_t end = data.find(kFnc1, at);
    if (end == std::string_view::npos) end = data.size();
    if (isFixedLength(*info)) {
      end = std::min(end, at + maximum);
    } else if (end - at > maximum && aiAt(data.substr(at + maximum)) != nullptr) {
      // A value at its maximum that runs into the next element string.
      end = at + maximum;
    }
    if (count == out.size()) out.emplace_back();
    Element& element = out[count++];
    // clear() and append() copy into the buffer there is; assign() first
    // weighs whether the new text overlaps the old.
    element.ai.clear();
    element.ai.append(info->ai);
    element.value.clear();
    element.value.append(data.substr(at, end - at));
    at = end;
    fnc1Allowed = true;
    fnc1Needed = needsSeparator(*info, element.value.size());
  }
  if (count == 0) {
    findings.push_back({"", 0, "the data string holds no element string", false});
    return done(false);
  }
  return done(true);
}

void composeDataString(const std::vector<Element>& elements, std::string& out) {
  out.clear();
  out += kFnc1;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    out += elements[k].ai;
    out += elements[k].value;
    if (k + 1 == elements.size()) break;
    const AiInfo* info = findAi(elements[k].ai);
    if (info == nullptr || needsSeparator(*info, elements[k].value.size())) out += kFnc1;
  }
}

void composeHri(const std::vector<Element>& elements, std::string& out) {
  out.clear();
  for (const Element& element : elements) {
    out += '(';
    out += element.ai;
    out += ')';
    out += element.value;
  }
}

}  // namespace gs1
