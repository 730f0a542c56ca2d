#include "cli/json_lines.h"

#include <nlohmann/json.hpp>

#include "cli/symbol_text.h"
#include "gs1/ai_table.h"
#include "gs1/data_string.h"
#include "reading/data_string.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

std::string hexOf(std::string_view bytes) {
  std::string hex;
  appendHex(bytes, hex);
  return hex;
}

std::string utf8Of(std::string_view latin1) {
  std::string text;
  appendUtf8(latin1, text);
  return text;
}

Json inputOf(std::string_view input, bool latin1) { return latin1 ? utf8Of(input) : std::string(input); }

void putSymbol(const std::string& symbol, Json& object) {
  object["symbol"] = utf8Of(symbol);
  Json codes = Json::array();
  for (unsigned char c : symbol) codes.push_back(static_cast<int>(c));
  object["codes"] = std::move(codes);
}

void putElements(const std::vector<gs1::Element>& elements, const std::vector<gs1::Finding>& findings,
                 Json& object) {
  Json list = Json::array();
  for (const gs1::Element& element : elements) {
    const gs1::AiInfo* info = gs1::findAi(element.ai);
    list.push_back({{"ai", element.ai},
                    {"title", info != nullptr ? Json(utf8Of(info->title)) : Json(nullptr)},
                    {"value", element.value}});
  }
  object["elements"] = std::move(list);
  // The first few findings, as the messages tell them, and how many in all.
  Json found = Json::array();
  for (std::size_t k = 0; k < findings.size() && k < gs1::kShownFindings; ++k) {
    const gs1::Finding& finding = findings[k];
    found.push_back({{"ai", finding.ai},
                     {"position", finding.position},
                     {"reason", finding.reason},
                     {"warning", finding.warning}});
  }
  object["findings"] = std::move(found);
  object["findings_count"] = findings.size();
}

void finish(const Json& object, std::string& out) {
  out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void appendEncodedJson(std::string_view input, bool latin1, const Label& label, std::string& out) {
  Json object;
  object["input"] = inputOf(input, latin1);
  // The element strings as GS1 reads the data string, so raw --hex data
  // shows them too when it starts with FNC1; the findings are those that
  // --lint let through.
  std::vector<gs1::Element> elements;
  std::vector<gs1::Finding> splitFindings;
  const bool split = gs1::parseDataString(label.data, elements, splitFindings);
  std::string hri = label.hri;
  if (hri.empty() && split) composeHri(elements, true, hri);
  object["hri"] = split ? Json(hri) : Json(nullptr);
  object["data"] = hexOf(label.data);
  putSymbol(label.symbol, object);
  if (!split) elements.clear();
  putElements(elements, label.warnings, object);
  finish(object, out);
}

void appendReadJson(std::string_view input, bool latin1, const ReadLabel& label, std::string& out) {
  Json object;
  object["input"] = inputOf(input, latin1);
  object["hri"] = label.hri;
  object["data"] = hexOf(label.data);
  if (label.symbol.empty()) {
    object["symbol"] = nullptr;
    object["codes"] = nullptr;
  } else {
    putSymbol(label.symbol, object);
  }
  putElements(label.elements, label.findings, object);
  finish(object, out);
}

void appendErrorJson(std::string_view input, bool latin1, const std::string& error, std::string& out) {
  Json object;
  object["input"] = inputOf(input, latin1);
  object["error"] = error;
  finish(object, out);
}

}  // namespace cli
