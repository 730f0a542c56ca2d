#pragma once
// What the word-processor readers take from a document: its paragraphs, each
// a list of spans of text with the font that sets them and what the layout
// does to their characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace document_check {

struct Span {
  std::u32string text;
  std::string font;  // the family that sets `text`; empty when none is named
  bool code128 = false;
  // The layout moving this span's glyphs apart: "letter spacing 0.5pt",
  // "kerning"; empty when none.
  std::vector<std::string> spacing;
};

struct Paragraph {
  int number = 0;  // from 1, in document order
  bool justified = false;
  std::vector<Span> spans;
};

// What a document may hold in all: past it the readers stop with an error,
// as a few bytes of <text:s text:c="1000"/> could otherwise ask for gigabytes.
inline constexpr std::size_t kMaxCharacters = std::size_t{16} << 20;

struct DocumentText {
  std::vector<Paragraph> paragraphs;
  std::size_t characters = 0;  // in all the spans

  // Counts `n` more characters; false once there are too many.
  bool take(std::size_t n) {
    characters += n;
    return characters <= kMaxCharacters;
  }
};

// The error of a document past kMaxCharacters.
std::string tooMuchText();

// True for a family that names the bar-code font: "Code 128", "Code128",
// any case, with a style or vendor word after it ("Code 128 Regular").
bool isCode128Family(std::string_view family);

}  // namespace document_check
