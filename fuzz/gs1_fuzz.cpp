// Any bytes as a data string: parsing and checking never fail hard, every
// finding has a reason, one symbol's limit holds, and what parses composes back into a data string
// that reads as the same element strings with no separator findings.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gs1/check.h"
#include "gs1/data_string.h"
#include "gs1/symbol_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string data(reinterpret_cast<const char*>(bytes), size);
  // Most inputs should start like a data string to reach the parser's depths.
  if (size > 0 && (bytes[0] & 1)) data[0] = gs1::kFnc1;

  for (const gs1::Finding& f : gs1::checkDataString(data)) {
    if (f.reason.empty() || gs1::describe(f).empty()) std::abort();
  }
  // One symbol's limit: a finding exactly when the data characters are too many.
  if (gs1::dataLengthFault(data).has_value() != (gs1::symbolDataCharacters(data) > gs1::kMaxSymbolDataCharacters)) {
    std::abort();
  }

  std::vector<gs1::Element> elements;
  std::vector<gs1::Finding> findings;
  if (!gs1::parseDataString(data, elements, findings)) return 0;
  std::string again;
  gs1::composeDataString(elements, again);
  std::vector<gs1::Element> back;
  std::vector<gs1::Finding> backFindings;
  if (!gs1::parseDataString(again, back, backFindings)) std::abort();
  if (back.size() != elements.size()) std::abort();
  for (std::size_t k = 0; k < back.size(); ++k) {
    if (back[k].ai != elements[k].ai || back[k].value != elements[k].value) std::abort();
  }
  if (!backFindings.empty()) std::abort();
  return 0;
}
