// Office Open XML: paragraphs (w:p) in document order, each run's font
// through w:rFonts on the run, its character style, the paragraph's style
// and the document defaults.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "document_check/archive.h"
#include "document_check/unicode_text.h"
#include "document_check/word_documents.h"
#include "document_check/xml_document.h"

namespace document_check {
namespace {

// Bounds the walk up w:basedOn, so that styles based on each other in a circle end the search
// instead of looping forever.
constexpr int kMaxStyleChain = 64;

bool is(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Resolves formatting by searching from the nearest property set outwards. Each search takes a
// callback that returns true once it has found its property, so a set that lacks it falls through
// to the next. The styles are kept as pugixml node handles, not copies, so the parsed styles
// document must outlive this object.
class DocxStyles {
 public:
  // Either node may be null, as when the archive lacks that part: pugixml then yields empty
  // children and attributes, and the lookups find nothing. Of several styles with the same type
  // and id the first wins, as does the first paragraph style marked as default.
  void read(pugi::xml_node styles, pugi::xml_node theme) {
    for (pugi::xml_node style : styles.children("w:style")) {
      const std::string_view type = style.attribute("w:type").value();
      const std::string id = style.attribute("w:styleId").value();
      if (type == "paragraph") {
        paragraph_.try_emplace(id, style);
        if (style.attribute("w:default").as_bool() && !defaultParagraph_) defaultParagraph_ = style;
      } else if (type == "character") {
        character_.try_emplace(id, style);
      }
    }
    const pugi::xml_node defaults = styles.child("w:docDefaults");
    defaultRun_ = defaults.child("w:rPrDefault").child("w:rPr");
    defaultParagraphProperties_ = defaults.child("w:pPrDefault").child("w:pPr");
    const pugi::xml_node scheme = theme.child("a:themeElements").child("a:fontScheme");
    major_ = scheme.child("a:majorFont").child("a:latin").attribute("typeface").value();
    minor_ = scheme.child("a:minorFont").child("a:latin").attribute("typeface").value();
  }

  // Calls `take(rPr)` for each run-property set that applies to a run,
  // nearest first, until it returns true.
  template <typename Take>
  void forRunProperties(pugi::xml_node run, std::string_view paragraphStyle, const Take& take) const {
    if (take(run.child("w:rPr"))) return;
    if (chain(character_, run.child("w:rPr").child("w:rStyle").attribute("w:val").value(), "w:rPr", take)) return;
    if (paragraphChain("w:rPr", paragraphStyle, take)) return;
    // Nothing comes after the defaults, so their answer is ignored; when they lack the property
    // too, the caller's initial value stands.
    take(defaultRun_);
  }

  template <typename Take>
  void forParagraphProperties(pugi::xml_node p, std::string_view paragraphStyle, const Take& take) const {
    if (take(p.child("w:pPr"))) return;
    if (paragraphChain("w:pPr", paragraphStyle, take)) return;
    take(defaultParagraphProperties_);
  }

  // A value such as "majorHAnsi" selects the major font, and one without that prefix the minor
  // font. When the theme names no such font, a descriptive phrase stands in, so the span's font is
  // not left empty.
  std::string themeFont(std::string_view theme) const {
    const std::string& name = theme.substr(0, 5) == "major" ? major_ : minor_;
    return name.empty() ? std::string("the theme's font") : name;
  }

 private:
  using Styles = std::unordered_map<std::string, pugi::xml_node>;

  // Offers the properties of style `id`, then of the style it is based on, and so on. An empty id,
  // an id with no style or the step limit ends the walk with false, which sends the search on to
  // the next level.
  template <typename Take>
  static bool chain(const Styles& styles, std::string_view id, const char* properties, const Take& take) {
    std::string current(id);
    for (int step = 0; step < kMaxStyleChain && !current.empty(); ++step) {
      const auto found = styles.find(current);
      if (found == styles.end()) return false;
      if (take(found->second.child(properties))) return true;
      current = found->second.child("w:basedOn").attribute("w:val").value();
    }
    return false;
  }

  // A paragraph that names no style follows the default paragraph style; when there is none
  // either, the search moves on to the document defaults.
  template <typename Take>
  bool paragraphChain(const char* properties, std::string_view paragraphStyle, const Take& take) const {
    if (!paragraphStyle.empty()) return chain(paragraph_, paragraphStyle, properties, take);
    return defaultParagraph_ && chain(paragraph_, defaultParagraph_.attribute("w:styleId").value(), properties, take);
  }

  Styles paragraph_, character_;
  pugi::xml_node defaultParagraph_;
  pugi::xml_node defaultRun_;
  pugi::xml_node defaultParagraphProperties_;
  std::string major_, minor_;
};

// Walks the body and fills `out`: readParagraph settles style and alignment, runs finds the runs,
// run gathers their text, and flush and put turn it into spans. paragraphStyle_ belongs to the
// paragraph being read and serves the font and spacing lookups, so it must be set before any run
// is handled.
class DocxParagraphs {
 public:
  DocxParagraphs(const DocxStyles& styles, DocumentText& out) : styles_(styles), out_(out) {}

  void readBody(pugi::xml_node body) {
    forEachParagraph(
        body, [](pugi::xml_node node) { return is(node, "w:p"); },
        // Fallback content repeats its choice's text for older readers.
        [](pugi::xml_node node) { return !is(node, "mc:Fallback"); },
        [this](pugi::xml_node node) { readParagraph(node); });
  }

 private:
  void readParagraph(pugi::xml_node p) {
    Paragraph& paragraph = out_.paragraphs.emplace_back();
    paragraph.number = static_cast<int>(out_.paragraphs.size());
    paragraphStyle_ = p.child("w:pPr").child("w:pStyle").attribute("w:val").value();
    styles_.forParagraphProperties(p, paragraphStyle_, [&](pugi::xml_node pPr) {
      const pugi::xml_node jc = pPr.child("w:jc");
      // A set without w:jc leaves the question to the styles; one that has it settles the matter,
      // even when its value means not justified.
      if (!jc) return false;
      const std::string_view v = jc.attribute("w:val").value();
      // These alignments stretch a line to the full width and so move its characters apart; left,
      // right and center do not.
      paragraph.justified = v == "both" || v == "distribute" || v.find("Kashida") != std::string_view::npos ||
                            v == "thaiDistribute";
      return true;
    });
    std::vector<pugi::xml_node> nested;
    runs(p, paragraph, nested, 0);
    // Nested content has to wait until this paragraph is finished: reading it appends to
    // out_.paragraphs, which may move the elements and leave `paragraph` dangling, and it also
    // replaces paragraphStyle_.
    for (pugi::xml_node node : nested) readBody(node);
  }

  // Finds runs inside whatever elements wrap them, in document order. Paragraphs met on the way go
  // to `nested`, so their text does not mix with this paragraph's. The depth limit keeps the
  // recursion from exhausting the stack.
  void runs(pugi::xml_node parent, Paragraph& paragraph, std::vector<pugi::xml_node>& nested, int depth) {
    for (pugi::xml_node node : parent.children()) {
      if (node.type() != pugi::node_element) continue;
      if (is(node, "w:r")) {
        run(node, paragraph, nested);
      } else if (is(node, "w:del") || is(node, "w:moveFrom") || is(node, "w:pPr")) {
        continue;  // deleted text prints nothing
      } else if (is(node, "w:p")) {
        nested.push_back(node);
      } else if (depth < kMaxXmlDepth) {
        runs(node, paragraph, nested, depth + 1);  // hyperlinks, insertions, content controls, fields
      }
    }
  }

  // Gathers the run's text and hands it to flush at the end, or earlier when a symbol interrupts
  // it. Tabs, breaks and special hyphens become characters, so the text on their two sides is not
  // joined as if nothing stood between.
  void run(pugi::xml_node r, Paragraph& paragraph, std::vector<pugi::xml_node>& nested) {
    std::u32string text;
    for (pugi::xml_node item : r.children()) {
      if (is(item, "w:t")) {
        std::u32string t = decodeUtf8(item.text().get());
        // Without xml:space="preserve" a reader drops the ends' white space.
        if (std::strcmp(item.attribute("xml:space").value(), "preserve") != 0) {
          while (!t.empty() && t.front() == U' ') t.erase(t.begin());
          while (!t.empty() && t.back() == U' ') t.pop_back();
        }
        text += t;
      } else if (is(item, "w:tab") || is(item, "w:ptab")) {
        text += U'\t';
      } else if (is(item, "w:br") || is(item, "w:cr")) {
        text += U'\n';
      } else if (is(item, "w:noBreakHyphen")) {
        text += U'\u2011';
      } else if (is(item, "w:softHyphen")) {
        text += U'\u00AD';
      } else if (is(item, "w:sym")) {
        // A character of a symbol font, in its private-use slot.
        flush(text, r, paragraph);
        // w:char is hexadecimal: "F0E0" becomes U+F0E0. The symbol goes straight to put with the
        // font w:sym names, since flush would look up the run's own font.
        text = std::u32string(1, static_cast<char32_t>(std::strtoul(item.attribute("w:char").value(), nullptr, 16)));
        put(text, item.attribute("w:font").value(), {}, paragraph);
        text.clear();
      } else if (!is(item, "w:rPr")) {
        // Drawings and text boxes hold paragraphs of their own.
        collect(item, nested);
      }
    }
    flush(text, r, paragraph);
  }

  // Stops at the outermost text box; boxes deeper inside are found when that box's own paragraphs
  // are read. Leaving out mc:Fallback keeps a box stored in both forms from being read twice.
  static void collect(pugi::xml_node node, std::vector<pugi::xml_node>& nested) {
    if (is(node, "w:txbxContent")) {
      nested.push_back(node);
      return;
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element && !is(child, "mc:Fallback")) collect(child, nested);
    }
  }

  void flush(std::u32string& text, pugi::xml_node r, Paragraph& paragraph) {
    if (text.empty()) return;
    // Latin-1's lower half is set in the ascii font, the upper half (the
    // start and stop characters) in the hAnsi font: each is looked up on
    // its own, and a run whose halves differ splits where they change.
    const std::string ascii = font(r, "w:ascii", "w:asciiTheme");
    const std::string hAnsi = font(r, "w:hAnsi", "w:hAnsiTheme");
    const std::vector<std::string> spacing = spacingOf(r);
    std::size_t from = 0;
    // k goes one past the last character so that the final stretch is written too. "AB" followed
    // by U+00CD gives "AB" in the ascii font and U+00CD in the hAnsi font; when both fonts are the
    // same, put joins the pieces again.
    for (std::size_t k = 1; k <= text.size(); ++k) {
      if (k < text.size() && (text[k] < 0x80) == (text[from] < 0x80)) continue;
      put(text.substr(from, k - from), text[from] < 0x80 ? ascii : hAnsi, spacing, paragraph);
      from = k;
    }
    text.clear();
  }

  // Within one w:rFonts the theme attribute wins over the plain name, and a set with neither
  // passes the question on. The result is empty when no level names a font.
  std::string font(pugi::xml_node r, const char* attribute, const char* themeAttribute) const {
    std::string found;
    styles_.forRunProperties(r, paragraphStyle_, [&](pugi::xml_node rPr) {
      const pugi::xml_node fonts = rPr.child("w:rFonts");
      if (pugi::xml_attribute theme = fonts.attribute(themeAttribute)) {
        found = styles_.themeFont(theme.value());
        return true;
      }
      if (pugi::xml_attribute name = fonts.attribute(attribute)) {
        found = name.value();
        return true;
      }
      return false;
    });
    return found;
  }

  // Each property gets a search of its own, because the run may state one and a style another. The
  // initial values apply where no level states anything: no extra spacing, no kerning, 10 pt and
  // 100% scale.
  std::vector<std::string> spacingOf(pugi::xml_node r) const {
    std::vector<std::string> spacing;
    int spacingTwips = 0, kernHalfPoints = 0, sizeHalfPoints = 20, scale = 100;
    styles_.forRunProperties(r, paragraphStyle_, [&](pugi::xml_node rPr) {
      if (pugi::xml_node n = rPr.child("w:spacing")) spacingTwips = n.attribute("w:val").as_int();
      // Presence ends the search, not the value: a w:spacing of 0 on the run cancels the spacing
      // of its style.
      return static_cast<bool>(rPr.child("w:spacing"));
    });
    // The kerning threshold counts only together with the size found next: a threshold of 28 does
    // nothing at size 24 but reports kerning at size 28.
    styles_.forRunProperties(r, paragraphStyle_, [&](pugi::xml_node rPr) {
      if (pugi::xml_node n = rPr.child("w:kern")) kernHalfPoints = n.attribute("w:val").as_int();
      return static_cast<bool>(rPr.child("w:kern"));
    });
    styles_.forRunProperties(r, paragraphStyle_, [&](pugi::xml_node rPr) {
      if (pugi::xml_node n = rPr.child("w:sz")) sizeHalfPoints = n.attribute("w:val").as_int();
      return static_cast<bool>(rPr.child("w:sz"));
    });
    styles_.forRunProperties(r, paragraphStyle_, [&](pugi::xml_node rPr) {
      if (pugi::xml_node n = rPr.child("w:w")) scale = n.attribute("w:val").as_int(100);
      return static_cast<bool>(rPr.child("w:w"));
    });
    if (spacingTwips != 0) {
      char points[32];
      // A w:val of 10 gives "letter spacing 0.5pt"; a negative value, for condensed text, is
      // reported with its sign.
      std::snprintf(points, sizeof points, "%gpt", spacingTwips / 20.0);  // a twip is 1/20 pt
      spacing.push_back(std::string("letter spacing ") + points);
    }
    // w:kern: kerning for sizes from that many half points up.
    if (kernHalfPoints > 0 && sizeHalfPoints >= kernHalfPoints) spacing.push_back("pair kerning");
    if (scale != 100) spacing.push_back("character scale " + std::to_string(scale) + "%");
    return spacing;
  }

  // Extends the last span when font and spacing match, so a symbol string that is cut into several
  // runs comes out as one span.
  void put(std::u32string_view text, const std::string& font, const std::vector<std::string>& spacing,
           Paragraph& paragraph) {
    // The count keeps growing even when text is refused, so everything after the limit is dropped
    // as well and readDocxText can see from the total that it was passed.
    if (!out_.take(text.size())) return;
    if (!paragraph.spans.empty() && paragraph.spans.back().font == font && paragraph.spans.back().spacing == spacing) {
      paragraph.spans.back().text += text;
      return;
    }
    Span& span = paragraph.spans.emplace_back();
    span.text = text;
    span.font = font;
    span.code128 = isCode128Family(font);
    span.spacing = spacing;
  }

  const DocxStyles& styles_;
  DocumentText& out_;
  std::string paragraphStyle_;
};

}  // namespace

// Walks the body last, as the runs need styles and theme to resolve their fonts. The parsed
// documents are local here and outlive `resolved`, which holds handles into them. After a failure
// `out` has no paragraphs.
bool readDocxText(std::string_view bytes, DocumentText& out, std::string& error) {
  out = DocumentText();
  Archive archive;
  if (!archive.open(bytes, error)) return false;
  std::string documentXml, stylesXml, themeXml;
  if (!archive.read("word/document.xml", kMaxMemberBytes, documentXml, error)) return false;
  pugi::xml_document document, styles, theme;
  if (!parseXml(documentXml, "word/document.xml", document, error)) return false;
  const pugi::xml_node body = document.child("w:document").child("w:body");
  if (!body) {
    error = "word/document.xml: no w:document with a w:body";
    return false;
  }
  // Styles and theme are optional, but one that is present and cannot be read fails the whole
  // document, since fonts would otherwise be resolved from incomplete information.
  if (archive.has("word/styles.xml")) {
    if (!archive.read("word/styles.xml", kMaxMemberBytes, stylesXml, error)) return false;
    if (!parseXml(stylesXml, "word/styles.xml", styles, error)) return false;
  }
  if (archive.has("word/theme/theme1.xml")) {
    if (!archive.read("word/theme/theme1.xml", kMaxMemberBytes, themeXml, error)) return false;
    if (!parseXml(themeXml, "word/theme/theme1.xml", theme, error)) return false;
  }
  DocxStyles resolved;
  resolved.read(styles.child("w:styles"), theme.child("a:theme"));
  DocxParagraphs(resolved, out).readBody(body);
  if (out.characters <= kMaxCharacters) return true;
  // Text is missing from these paragraphs by now, so they are dropped rather than checked as if
  // complete.
  out.paragraphs.clear();
  error = tooMuchText();
  return false;
}

}  // namespace document_check
