#pragma once
// XML of the documents parsed by pugixml: no DTD, so no entity is ever
// expanded (an "XML bomb" stays a few inert bytes), and whitespace kept,
// since a space between two spans is a symbol character.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace document_check {

// Nesting deeper than this is refused: no real document comes near it, and
// the walks over the tree stay shallow.
inline constexpr int kMaxXmlDepth = 200;

// False with `error` ("content.xml: ...") when `bytes` is not well-formed
// XML or nests deeper than kMaxXmlDepth.
bool parseXml(std::string_view bytes, const char* what, pugi::xml_document& out, std::string& error);

// Every paragraph under `body` in document order, handed to `read`; a
// paragraph's inside is left to `read`, and of other nodes only those
// `lookInside` takes are entered. Iterative, so depth costs no stack.
template <typename IsParagraph, typename LookInside, typename Read>
void forEachParagraph(pugi::xml_node body, IsParagraph isParagraph, LookInside lookInside, Read read) {
  pugi::xml_node node = body.first_child();
  while (node) {
    const bool paragraph = isParagraph(node);
    if (paragraph) read(node);
    if (!paragraph && lookInside(node) && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != body && !node.next_sibling()) node = node.parent();
    if (!node || node == body) break;
    node = node.next_sibling();
  }
}

// The family of a font as a style gives it, without quotes.
std::string unquotedFamily(std::string_view family);

}  // namespace document_check
