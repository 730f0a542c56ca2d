#include "reading/data_string.h"

#include <algorithm>

#include "gs1/data_string.h"
#include "reading/element_string.h"

namespace reading {

void composeHri(const std::vector<gs1::Element>& elements, bool escaped, std::string& out) {
  if (!escaped) {
    gs1::composeHri(elements, out);
    return;
  }
  // Written in place in room for the longest it can be: one line of a
  // batch each time.
  std::size_t most = 0;
  for (const gs1::Element& element : elements) most += 2 + element.ai.size() + 2 * element.value.size();
  out.resize(most);
  char* start = out.data();
  char* w = start;
  for (const gs1::Element& element : elements) {
    *w++ = '(';
    for (char c : element.ai) *w++ = c;  // a few digits: no call to copy them
    *w++ = ')';
    w = writeEscaped(element.value, w);
  }
  out.resize(static_cast<std::size_t>(w - start));
}

}  // namespace reading
