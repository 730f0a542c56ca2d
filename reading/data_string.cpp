#include "reading/data_string.h"

#include "gs1/data_string.h"
#include "reading/element_string.h"

namespace reading {

void composeHri(const std::vector<gs1::Element>& elements, bool escaped, std::string& out) {
  if (!escaped) {
    gs1::composeHri(elements, out);
    return;
  }
  out.clear();
  for (const gs1::Element& element : elements) {
    out += '(';
    out += element.ai;
    out += ')';
    appendEscaped(element.value, out);
  }
}

}  // namespace reading
