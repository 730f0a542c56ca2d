#include "cli/data_string.h"

#include "cli/element_string.h"
#include "encoder/symbol_codes.h"

namespace cli {

bool isPredefinedLength(std::string_view ai) {
  if (ai.size() < 2) return false;
  static constexpr std::string_view kPrefixes[] = {"00", "01", "02", "03", "04", "11", "12", "13",
                                                   "14", "15", "16", "17", "18", "19", "20", "31",
                                                   "32", "33", "34", "35", "36", "41"};
  const std::string_view head = ai.substr(0, 2);
  for (std::string_view prefix : kPrefixes) {
    if (head == prefix) return true;
  }
  return false;
}

void composeDataString(const std::vector<ElementString>& elements, std::string& out) {
  out.clear();
  out += static_cast<char>(encoder::kFnc1);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    out += elements[k].ai;
    out += elements[k].value;
    if (k + 1 < elements.size() && !isPredefinedLength(elements[k].ai)) out += static_cast<char>(encoder::kFnc1);
  }
}

void composeHri(const std::vector<ElementString>& elements, bool escaped, std::string& out) {
  out.clear();
  for (const ElementString& element : elements) {
    out += '(';
    out += element.ai;
    out += ')';
    if (escaped) appendEscaped(element.value, out);
    else out += element.value;
  }
}

}  // namespace cli
