/*
 * Builds the data string from the rows, encodes it and gathers what is to be reported about it.
 * refreshAndCheck() parses once and passes the elements to both the element checks and the length
 * check; fieldHri() runs the same parser on a single row for display, and findingsText() turns
 * findings into a capped list.
 */
#include "composition/field_check.h"

#include "composition/finding_texts.h"
#include "encoder/ean128.h"
#include "gs1/check.h"
#include "gs1/data_string.h"
#include "gs1/symbol_limits.h"

namespace composition {
namespace {

// "'A' (code 65)"; the code alone where Latin-1 shows nothing visible.
std::string shownCode(unsigned char code) {
  // Letters such as A pass, while the space (32), the control ranges, 160 and the soft hyphen
  // (173) appear by number alone.
  const bool visible = (code > 32 && code < 127) || (code > 160 && code != 173);
  const std::string number = "code " + std::to_string(code);
  return visible ? "'" + std::string(1, static_cast<char>(code)) + "' (" + number + ")" : number;
}

}  // namespace

std::optional<gs1::Finding> unencodableFinding(const std::vector<std::string>& rows) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string& text = rows[row];
    for (std::size_t k = 0; k < text.size(); ++k) {
      const auto code = static_cast<unsigned char>(text[k]);
      if (encoder::isDataCode(code)) continue;
      return gs1::Finding{"", 0,
                          "row " + std::to_string(row + 1) + ", character " + std::to_string(k + 1) + ": " +
                              shownCode(code) + " cannot be encoded",
                          false};
    }
  }
  return std::nullopt;
}

Refreshed refreshAndCheck(const FieldList& list) {
  if (list.rowCount() <= 0) return {};
  const std::string data = dataString(list.rows());
  Refreshed refreshed{encoder::ean128(data), {}};
  if (data.empty()) return refreshed;
  // Data without a symbol means encoding failed, so the rows are searched for the first code to
  // blame.
  if (refreshed.symbol.empty()) {
    if (std::optional<gs1::Finding> bad = unencodableFinding(list.rows())) refreshed.findings.push_back(std::move(*bad));
  }
  // Parsed once for both the GS1 checks and the symbol's limit.
  std::vector<gs1::Element> elements;
  if (gs1::parseDataString(data, elements, refreshed.findings)) {
    gs1::checkElements(elements, refreshed.findings);
  } else {
    // A failed parse must not pass its elements on to the length check.
    elements.clear();
  }
  // One symbol's limit: the window still encodes it; the warning tells.
  if (auto tooLong = gs1::dataLengthFault(data, elements)) refreshed.findings.push_back(std::move(*tooLong));
  return refreshed;
}

std::string fieldHri(const std::string& fieldString) {
  std::vector<gs1::Element> elements;
  std::vector<gs1::Finding> findings;
  // The parse result and its findings are dropped: this text is for display only.
  gs1::parseDataString(dataString({fieldString}), elements, findings);
  std::string hri;
  gs1::composeHri(elements, hri);
  return hri;
}

std::string findingsText(const std::vector<gs1::Finding>& findings, std::size_t listed) {
  std::string text;
  for (std::size_t k = 0; k < findings.size() && k < listed; ++k) {
    if (k > 0) text += '\n';
    text += bilingualFinding(findings[k]);
  }
  // With 15 findings and 12 listed, the last line reports 3 more.
  if (findings.size() > listed) {
    const std::string more = std::to_string(findings.size() - listed);
    text += "\n... et " + more + " de plus / and " + more + " more";
  }
  return text;
}

}  // namespace composition
