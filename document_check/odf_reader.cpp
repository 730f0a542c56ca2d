// OpenDocument text: paragraphs (text:p, text:h) in document order, their
// spans' fonts through the style chain (automatic style, named parents,
// the default style), text:s, text:tab and text:line-break.

#include <cstring>
#include <unordered_map>

#include "document_check/archive.h"
#include "document_check/unicode_text.h"
#include "document_check/word_documents.h"
#include "document_check/xml_document.h"

namespace document_check {
namespace {

// A parent chain longer than this is a loop.
constexpr int kMaxStyleChain = 64;
constexpr unsigned kMaxRepeat = 1000;  // text:s c="N": what one element may stand for

class OdfStyles {
 public:
  void addFontFaces(pugi::xml_node root) {
    for (pugi::xml_node face : root.child("office:font-face-decls").children("style:font-face")) {
      fonts_[face.attribute("style:name").value()] = unquotedFamily(face.attribute("svg:font-family").value());
    }
  }

  // Automatic styles go before named ones: a name may be both, and the
  // automatic one is what content refers to.
  void addStyles(pugi::xml_node container) {
    for (pugi::xml_node style : container.children()) {
      if (std::strcmp(style.name(), "style:style") == 0) {
        styles_.try_emplace(key(style.attribute("style:family").value(), style.attribute("style:name").value()),
                            style);
      } else if (std::strcmp(style.name(), "style:default-style") == 0) {
        defaults_.try_emplace(style.attribute("style:family").value(), style);
      }
    }
  }

  // The attribute `name` (or `other`, its alternative) of the `properties`
  // child, from the style up its parents, then the family's default style;
  // null when none sets it.
  pugi::xml_attribute find(const char* family, std::string_view style, const char* properties, const char* name,
                           const char* other = nullptr) const {
    const auto either = [&](pugi::xml_node node) {
      const pugi::xml_node p = node.child(properties);
      pugi::xml_attribute a = p.attribute(name);
      return a || other == nullptr ? a : p.attribute(other);
    };
    std::string current(style);
    for (int step = 0; step < kMaxStyleChain && !current.empty(); ++step) {
      const auto found = styles_.find(key(family, current));
      if (found == styles_.end()) break;
      if (pugi::xml_attribute a = either(found->second)) return a;
      current = found->second.attribute("style:parent-style-name").value();
    }
    const auto fallback = defaults_.find(family);
    if (fallback == defaults_.end()) return {};
    return either(fallback->second);
  }

  std::string fontFamily(pugi::xml_attribute fontName) const {
    const auto found = fonts_.find(fontName.value());
    return found != fonts_.end() ? found->second : unquotedFamily(fontName.value());
  }

 private:
  static std::string key(std::string_view family, std::string_view name) {
    std::string k(family);
    k += '\n';
    k += name;
    return k;
  }

  std::unordered_map<std::string, pugi::xml_node> styles_;
  std::unordered_map<std::string, pugi::xml_node> defaults_;
  std::unordered_map<std::string, std::string> fonts_;
};

bool isZeroLength(std::string_view value) {
  // "0", "0cm", "0.000in", "-0pt".
  for (char c : value) {
    if (c >= '1' && c <= '9') return false;
    if (c != '0' && c != '.' && c != '-' && c != '+' && (c < 'a' || c > 'z')) return false;
  }
  return true;
}

class OdfParagraphs {
 public:
  OdfParagraphs(const OdfStyles& styles, DocumentText& out) : styles_(styles), out_(out) {}

  void readBody(pugi::xml_node body) {
    // A paragraph's own walk takes its spans.
    forEachParagraph(
        body, [](pugi::xml_node node) { return isParagraph(node); }, [](pugi::xml_node) { return true; },
        [this](pugi::xml_node node) { readParagraph(node); });
  }

 private:
  struct Properties {
    std::string font;
    std::vector<std::string> spacing;
  };

  static bool isParagraph(pugi::xml_node node) {
    return std::strcmp(node.name(), "text:p") == 0 || std::strcmp(node.name(), "text:h") == 0;
  }

  void readParagraph(pugi::xml_node p) {
    Paragraph& paragraph = out_.paragraphs.emplace_back();
    paragraph.number = static_cast<int>(out_.paragraphs.size());
    paragraphStyle_ = p.attribute("text:style-name").value();
    const std::string_view align =
        styles_.find("paragraph", paragraphStyle_, "style:paragraph-properties", "fo:text-align").value();
    paragraph.justified = align == "justify";
    spanStyles_.clear();
    cache_.clear();
    inWhiteSpace_ = false;
    atStart_ = true;
    inline_(p, paragraph, 0);
    // Nested paragraphs (in frames, notes) were read as they came, after it.
  }

  void inline_(pugi::xml_node parent, Paragraph& paragraph, int depth) {
    for (pugi::xml_node node : parent.children()) {
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        text(node.value(), paragraph);
        continue;
      }
      if (node.type() != pugi::node_element) continue;
      const std::string_view name = node.name();
      if (name == "text:s") {
        const unsigned count = std::min<unsigned>(node.attribute("text:c").as_uint(1), kMaxRepeat);
        put(std::u32string(count == 0 ? 1 : count, U' '), paragraph);
      } else if (name == "text:tab") {
        put(U"\t", paragraph);
      } else if (name == "text:line-break") {
        put(U"\n", paragraph);
      } else if (name == "text:span" || name == "text:a") {
        const bool styled = node.attribute("text:style-name");
        if (styled) spanStyles_.push_back(node.attribute("text:style-name").value());
        inline_(node, paragraph, depth + 1);
        if (styled) spanStyles_.pop_back();
      } else if (name == "text:note" || name == "office:annotation" || name.substr(0, 5) == "draw:" ||
                 isParagraph(node) || name == "text:list" || name == "table:table") {
        // Their text stands elsewhere on the page, or is a paragraph of its own.
        nested_.push_back(node);
      } else {
        inline_(node, paragraph, depth + 1);  // fields, meta, bookmarks: their text is the paragraph's
      }
    }
    if (depth == 0) {
      std::vector<pugi::xml_node> nested;
      nested.swap(nested_);
      for (pugi::xml_node node : nested) readBodyOf(node);
    }
  }

  void readBodyOf(pugi::xml_node node) {
    if (isParagraph(node)) readParagraph(node);
    else readBody(node);
  }

  // ODF's white space: a run of spaces, tabs and line ends is one space,
  // where the run begins (so in that span's font), and a paragraph's
  // leading ones are none.
  void text(std::string_view utf8, Paragraph& paragraph) {
    std::u32string chars;
    for (char32_t c : decodeUtf8(utf8)) {
      if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
        if (!atStart_ && !inWhiteSpace_) chars += U' ';
        inWhiteSpace_ = true;
        continue;
      }
      inWhiteSpace_ = false;
      atStart_ = false;
      chars += c;
    }
    if (!chars.empty()) append(chars, paragraph);
  }

  // Characters that white-space rules leave alone.
  void put(const std::u32string& chars, Paragraph& paragraph) {
    inWhiteSpace_ = false;
    atStart_ = false;
    append(chars, paragraph);
  }

  void append(std::u32string_view chars, Paragraph& paragraph) {
    if (!out_.take(chars.size())) return;
    const Properties& properties = current();
    if (!paragraph.spans.empty() && paragraph.spans.back().font == properties.font &&
        paragraph.spans.back().spacing == properties.spacing) {
      paragraph.spans.back().text += chars;
      return;
    }
    Span& span = paragraph.spans.emplace_back();
    span.text = chars;
    span.font = properties.font;
    span.code128 = isCode128Family(properties.font);
    span.spacing = properties.spacing;
  }

  // The first of the spans' styles (innermost first), then the
  // paragraph's, that sets the property.
  pugi::xml_attribute textProperty(const char* name, const char* other = nullptr) const {
    for (auto style = spanStyles_.rbegin(); style != spanStyles_.rend(); ++style) {
      if (pugi::xml_attribute a = styles_.find("text", *style, "style:text-properties", name, other)) return a;
    }
    return styles_.find("paragraph", paragraphStyle_, "style:text-properties", name, other);
  }

  const Properties& current() {
    std::string key;
    for (const std::string& s : spanStyles_) key += s + '\n';
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    Properties properties;
    // A style names a font face or a family: whichever comes first.
    const pugi::xml_attribute font = textProperty("style:font-name", "fo:font-family");
    properties.font = std::strcmp(font.name(), "style:font-name") == 0 ? styles_.fontFamily(font)
                                                                         : unquotedFamily(font.value());
    const std::string_view letterSpacing = textProperty("fo:letter-spacing").value();
    if (!letterSpacing.empty() && letterSpacing != "normal" && !isZeroLength(letterSpacing)) {
      properties.spacing.push_back("letter spacing " + std::string(letterSpacing));
    }
    if (textProperty("style:letter-kerning").as_bool()) properties.spacing.push_back("pair kerning");
    return cache_.emplace(key, std::move(properties)).first->second;
  }

  const OdfStyles& styles_;
  DocumentText& out_;
  std::string paragraphStyle_;
  std::vector<std::string> spanStyles_;
  std::unordered_map<std::string, Properties> cache_;
  std::vector<pugi::xml_node> nested_;
  bool inWhiteSpace_ = false;
  bool atStart_ = true;
};

bool withinLimit(DocumentText& out, std::string& error) {
  if (out.characters <= kMaxCharacters) return true;
  out.paragraphs.clear();
  error = tooMuchText();
  return false;
}

bool readFlat(std::string_view bytes, DocumentText& out, std::string& error) {
  pugi::xml_document doc;
  if (!parseXml(bytes, "the document", doc, error)) return false;
  const pugi::xml_node root = doc.child("office:document");
  if (!root) {
    error = "not an OpenDocument file: its root is no office:document";
    return false;
  }
  OdfStyles styles;
  styles.addFontFaces(root);
  styles.addStyles(root.child("office:automatic-styles"));
  styles.addStyles(root.child("office:styles"));
  OdfParagraphs(styles, out).readBody(root.child("office:body").child("office:text"));
  return withinLimit(out, error);
}

bool readPacked(std::string_view bytes, DocumentText& out, std::string& error) {
  Archive archive;
  if (!archive.open(bytes, error)) return false;
  std::string content, stylesXml;
  if (!archive.read("content.xml", kMaxMemberBytes, content, error)) return false;
  pugi::xml_document contentDoc, stylesDoc;
  if (!parseXml(content, "content.xml", contentDoc, error)) return false;
  const pugi::xml_node root = contentDoc.child("office:document-content");
  if (!root) {
    error = "content.xml: its root is no office:document-content";
    return false;
  }
  OdfStyles styles;
  styles.addFontFaces(root);
  styles.addStyles(root.child("office:automatic-styles"));
  // styles.xml holds the named styles; a document without it has none.
  if (archive.has("styles.xml")) {
    if (!archive.read("styles.xml", kMaxMemberBytes, stylesXml, error)) return false;
    if (!parseXml(stylesXml, "styles.xml", stylesDoc, error)) return false;
    const pugi::xml_node stylesRoot = stylesDoc.child("office:document-styles");
    styles.addFontFaces(stylesRoot);
    styles.addStyles(stylesRoot.child("office:styles"));
  }
  OdfParagraphs(styles, out).readBody(root.child("office:body").child("office:text"));
  return withinLimit(out, error);
}

}  // namespace

bool readOdfText(std::string_view bytes, DocumentText& out, std::string& error) {
  out = DocumentText();
  if (bytes.substr(0, 4) == std::string_view("PK\3\4", 4)) return readPacked(bytes, out, error);
  return readFlat(bytes, out, error);
}

}  // namespace document_check
