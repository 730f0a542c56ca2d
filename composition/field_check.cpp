#include "composition/field_check.h"

#include "encoder/ean128.h"
#include "gs1/check.h"
#include "gs1/data_string.h"
#include "gs1/symbol_limits.h"

namespace composition {

Refreshed refreshAndCheck(const FieldList& list) {
  if (list.rowCount() <= 0) return {};
  const std::string data = dataString(list.rows());
  Refreshed refreshed{encoder::ean128(data), {}};
  if (data.empty()) return refreshed;
  refreshed.findings = gs1::checkDataString(data);
  // One symbol's limit: the window still encodes it; the warning tells.
  if (auto tooLong = gs1::dataLengthFault(data)) refreshed.findings.push_back(std::move(*tooLong));
  return refreshed;
}

std::string fieldHri(const std::string& fieldString) {
  std::vector<gs1::Element> elements;
  std::vector<gs1::Finding> findings;
  gs1::parseDataString(dataString({fieldString}), elements, findings);
  std::string hri;
  gs1::composeHri(elements, hri);
  return hri;
}

std::string findingsText(const std::vector<gs1::Finding>& findings, std::size_t listed) {
  std::string text;
  for (std::size_t k = 0; k < findings.size() && k < listed; ++k) {
    if (k > 0) text += '\n';
    text += gs1::describe(findings[k]);
  }
  if (findings.size() > listed) {
    const std::string more = std::to_string(findings.size() - listed);
    text += "\n... et " + more + " de plus / and " + more + " more";
  }
  return text;
}

}  // namespace composition
