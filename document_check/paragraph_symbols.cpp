#include "document_check/paragraph_symbols.h"

#include <algorithm>

#include "document_check/unicode_text.h"
#include "encoder/symbol_codes.h"

namespace document_check {
namespace {

bool isStart(char32_t c) { return c >= encoder::kStartA && c <= encoder::kStartC; }
bool isStop(char32_t c) { return c == encoder::kStop; }

bool blank(std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\n'; });
}

std::string fontName(const std::string& font) { return font.empty() ? "no named font" : "\"" + font + "\""; }

// One symbol string being gathered: its text, and the pieces of it that are
// set in another font.
struct Gathered {
  std::u32string text;
  std::vector<std::string> foreign;
  std::vector<std::string> spacing;

  void add(const Span& span, std::u32string_view part) {
    if (!span.code128) {
      foreign.push_back(describePiece(text.size() + 1, part) + (part.size() == 1 ? " is" : " are") +
                        " set in " + fontName(span.font) + ", not \"Code 128\"");
    }
    for (const std::string& s : span.spacing) {
      if (span.code128 && std::find(spacing.begin(), spacing.end(), s) == spacing.end()) spacing.push_back(s);
    }
    text += part;
  }
};

}  // namespace

std::string textBefore(std::u32string_view text, std::size_t count) {
  while (!text.empty() && (text.back() == U' ' || text.back() == U'\t' || text.back() == U'\n')) {
    text.remove_suffix(1);
  }
  if (text.size() > count) text = text.substr(text.size() - count);
  while (!text.empty() && (text.front() == U' ' || text.front() == U'\t')) text.remove_prefix(1);
  std::u32string shown(text);
  std::replace_if(shown.begin(), shown.end(), [](char32_t c) { return c == U'\t' || c == U'\n'; }, U' ');
  return encodeUtf8(shown);
}

void checkParagraphs(const DocumentText& text, SymbolJudge& judge, std::vector<SymbolCheck>& out) {
  std::u32string before;  // what a person reads before the symbol, across paragraphs
  for (const Paragraph& paragraph : text.paragraphs) {
    const std::vector<Span>& spans = paragraph.spans;
    std::u32string inParagraph;
    for (std::size_t k = 0; k < spans.size();) {
      if (!spans[k].code128 || blank(spans[k].text)) {
        inParagraph += spans[k].text;
        ++k;
        continue;
      }
      Gathered gathered;
      // A start character just before, in another font, is the symbol's.
      std::u32string_view lead;
      if (k > 0 && !isStart(spans[k].text.front())) {
        const std::u32string& previous = spans[k - 1].text;
        const std::size_t start = previous.find_last_of(U"\u00D0\u00D1\u00D2");
        if (start != std::u32string::npos) lead = std::u32string_view(previous).substr(start);
      }
      std::u32string ahead = inParagraph.substr(0, inParagraph.size() - lead.size());
      if (!lead.empty()) gathered.add(spans[k - 1], lead);
      gathered.add(spans[k], spans[k].text);
      std::size_t next = k + 1;
      std::u32string rest;  // what follows the stop in a span of another font
      // Runs join while the symbol has not stopped: the next in "Code 128"
      // directly, a piece in another font when "Code 128" goes on after it
      // without a new start, or when it holds the stop.
      while (next < spans.size() && !isStop(gathered.text.back())) {
        const Span& span = spans[next];
        if (span.code128) {
          gathered.add(span, span.text);
          ++next;
          continue;
        }
        const bool resumes = next + 1 < spans.size() && spans[next + 1].code128 && !isStart(spans[next + 1].text.front());
        const std::size_t stop = span.text.find(static_cast<char32_t>(encoder::kStop));
        if (resumes && stop == std::u32string::npos) {
          gathered.add(span, span.text);
          ++next;
          continue;
        }
        if (stop != std::u32string::npos && span.text.substr(0, stop).find(U' ') == std::u32string::npos) {
          gathered.add(span, std::u32string_view(span.text).substr(0, stop + 1));
          rest = span.text.substr(stop + 1);
          ++next;
        }
        break;
      }

      SymbolCheck& check = out.emplace_back();
      check.place = "paragraph " + std::to_string(paragraph.number);
      check.before = textBefore(before + ahead);
      judge.judge(gathered.text, check);
      check.problems.insert(check.problems.end(), gathered.foreign.begin(), gathered.foreign.end());
      if (paragraph.justified) check.problems.push_back("the paragraph is justified, which stretches its spaces");
      for (const std::string& s : gathered.spacing) {
        // Kerning moves nothing in a font without kerning pairs, as this
        // program's is, and word processors turn it on by default: only
        // told, as another "Code 128" may have them.
        if (s == "pair kerning")
          check.warnings.push_back("pair kerning is on, which moves the bars of a \"Code 128\" font with kerning pairs");
        else
          check.problems.push_back(s + " moves the bars apart");
      }
      before.clear();
      inParagraph = rest;
      k = next;
    }
    before += inParagraph;
    before += U' ';
    if (before.size() > 200) before.erase(0, before.size() - 200);
  }
}

}  // namespace document_check
