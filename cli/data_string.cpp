/*
 * Writes element strings as "(ai)value" text: gs1::composeHri makes the plain form, the escaped
 * one is built here, replacing what out held.
 */
#include "cli/data_string.h"

#include "cli/element_string.h"
#include "gs1/data_string.h"

namespace cli {

void composeHri(const std::vector<ElementString>& elements, bool escaped, std::string& out) {
  if (!escaped) {
    gs1::composeHri(elements, out);
    return;
  }
  out.clear();
  for (const ElementString& element : elements) {
    out += '(';
    out += element.ai;
    out += ')';
    appendEscaped(element.value, out);
  }
}

}  // namespace cli
