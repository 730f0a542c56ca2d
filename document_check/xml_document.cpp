#include "document_check/xml_document.h"

namespace document_check {
namespace {

bool tooDeep(pugi::xml_node root) {
  // Iterative: the depth is what is being checked.
  int depth = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.first_child()) {
      node = node.first_child();
      if (++depth > kMaxXmlDepth) return true;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == root) return false;
    }
    if (node) node = node.next_sibling();
  }
  return false;
}

}  // namespace

bool parseXml(std::string_view bytes, const char* what, pugi::xml_document& out, std::string& error) {
  // parse_default leaves out parse_doctype: a DOCTYPE is skipped whole and
  // only the five predefined entities and character references are read.
  const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata;
  const pugi::xml_parse_result result = out.load_buffer(bytes.data(), bytes.size(), flags, pugi::encoding_utf8);
  if (!result) {
    error = std::string(what) + ": not well-formed XML at byte " + std::to_string(result.offset) + ": " +
            result.description();
    return false;
  }
  if (tooDeep(out)) {
    error = std::string(what) + ": elements nested more than " + std::to_string(kMaxXmlDepth) + " deep";
    return false;
  }
  return true;
}

std::string unquotedFamily(std::string_view family) {
  while (!family.empty() && (family.front() == ' ' || family.front() == '\'' || family.front() == '"')) {
    family.remove_prefix(1);
  }
  // A list of families: the first is the one asked for.
  const std::size_t comma = family.find(',');
  if (comma != std::string_view::npos) family = family.substr(0, comma);
  while (!family.empty() && (family.back() == ' ' || family.back() == '\'' || family.back() == '"')) {
    family.remove_suffix(1);
  }
  return std::string(family);
}

}  // namespace document_check
