/*
 * Converts between UTF-8 and code points, and puts into words the characters a symbol string
 * cannot hold. describeCharacter takes its names from likelyOriginal, which tries the table of
 * known replacements first and the full-width range second. Nothing here keeps state, and the
 * views in a Likely point into string literals, so callers may hold them as long as they like.
 */
#include "document_check/unicode_text.h"

#include <cstdio>

namespace document_check {
namespace {

struct KnownCharacter {
  char32_t c;
  Likely likely;
};

// What autocorrection, pasting and keyboards put in place of the symbol
// characters most often.
constexpr KnownCharacter kKnown[] = {
    {0x0009, {"tab", ""}},
    {0x000A, {"line break", ""}},
    {0x00A0, {"no-break space", " "}},
    {0x00AB, {"left-pointing double angle quotation mark", "\""}},
    {0x00AD, {"soft hyphen", ""}},
    {0x00A9, {"copyright sign", "(C)"}},
    {0x00AE, {"registered sign", "(R)"}},
    {0x00BB, {"right-pointing double angle quotation mark", "\""}},
    {0x00BC, {"vulgar fraction one quarter", "1/4"}},
    {0x00BD, {"vulgar fraction one half", "1/2"}},
    {0x00BE, {"vulgar fraction three quarters", "3/4"}},
    {0x00D7, {"multiplication sign", "x"}},
    {0x2002, {"en space", " "}},
    {0x2003, {"em space", " "}},
    {0x2007, {"figure space", " "}},
    {0x2009, {"thin space", " "}},
    {0x200B, {"zero width space", ""}},
    {0x2010, {"hyphen", "-"}},
    {0x2011, {"non-breaking hyphen", "-"}},
    {0x2013, {"en dash", "-"}},
    {0x2014, {"em dash", "-"}},
    {0x2018, {"left single quotation mark", "'"}},
    {0x2019, {"right single quotation mark", "'"}},
    {0x201A, {"single low-9 quotation mark", "'"}},
    {0x201C, {"left double quotation mark", "\""}},
    {0x201D, {"right double quotation mark", "\""}},
    {0x201E, {"double low-9 quotation mark", "\""}},
    {0x2026, {"horizontal ellipsis", "..."}},
    {0x2028, {"line separator", ""}},
    {0x202F, {"narrow no-break space", " "}},
    {0x2032, {"prime", "'"}},
    {0x2033, {"double prime", "\""}},
    {0x2122, {"trade mark sign", "(TM)"}},
    {0x2192, {"rightwards arrow", "->"}},
    {0x2212, {"minus sign", "-"}},
    {0xFFFD, {"replacement character, a byte that was not UTF-8", ""}},
};

// Full-width forms of ASCII, as East Asian input methods type them.
constexpr char32_t kFullWidthFirst = 0xFF01;
constexpr char32_t kFullWidthLast = 0xFF5E;

// Stops at U+2000 because describeCharacter picks the printable ranges above that itself. Below
// it, controls, the space, the no-break space and the soft hyphen are left out, since they would
// show as nothing in a message.
bool visible(char32_t c) { return c > 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0xA0) && c != 0x00AD && c < 0x2000; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so one;
    // 0xE2 >> 4 is 14, so two; 0xF0 >> 3 is 30, so three. A stray continuation byte gets -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    // i + extra is the index of the sequence's last byte. The test for -1 comes first, so the cast
    // never sees a negative number.
    bool good = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; good && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      // A continuation byte has the top bits 10 and adds six bits. For E2 80 9D, c goes from 0x2
      // to 0x80 to 0x201D.
      if ((next >> 6) != 2) good = false;
      else c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (good && ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000) ||
                 (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) {
      good = false;
    }
    if (!good) {
      out.push_back(0xFFFD);
      // Moves on by one byte only, so a good character after a broken lead is kept: C3 41 gives
      // U+FFFD and then A. A cut-off E2 80 gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Expects a valid code point, such as decodeUtf8 yields. Symbol codes from 200 up take two bytes
// here: U+00CD becomes C3 8D.
void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(c, out);
  return out;
}

// The upper bound also keeps every accepted character within one byte, which SymbolJudge relies on
// when it casts to char.
bool isSymbolCharacter(char32_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xC8 && c <= 0xD3); }

Likely likelyOriginal(char32_t c) {
  // A plain scan, as the table is not in strict code order: U+00AD stands before U+00A9.
  for (const KnownCharacter& known : kKnown) {
    if (known.c == c) return known.likely;
  }
  if (c >= kFullWidthFirst && c <= kFullWidthLast) {
    constexpr std::string_view kAscii =
        "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    // Both ranges hold 94 characters in the same order, so the offset alone finds the match:
    // U+FF21 is at offset 32, which is A.
    static_assert(kAscii.size() == kFullWidthLast - kFullWidthFirst + 1);
    return {"full-width form", kAscii.substr(c - kFullWidthFirst, 1)};
  }
  return {"", ""};
}

// `piece` must not be empty, or the range would end before it begins. Three characters from
// position 11 give "characters 11 to 13".
std::string describePiece(std::size_t first, std::u32string_view piece) {
  const std::string text = " (\"" + encodeUtf8(piece) + "\")";
  if (piece.size() == 1) return "character " + std::to_string(first) + text;
  return "characters " + std::to_string(first) + " to " + std::to_string(first + piece.size() - 1) + text;
}

std::string describeCharacter(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string text = code;
  const Likely likely = likelyOriginal(c);
  std::string inner(likely.name);
  // U+2000 to U+200F and U+2028 to U+202F hold spaces, separators and direction marks, which could
  // vanish or upset the message, so those get only their code and any known name.
  if (visible(c) || (c >= 0x2010 && c <= 0x2027) || c > 0x2030) {
    if (c != 0xFFFD && c != 0x200B && c != 0x2028) {
      if (!inner.empty()) inner += ' ';
      appendUtf8(c, inner);
    }
  }
  // A character with neither a name nor a visible form, such as U+0007, is left as its bare code.
  if (!inner.empty()) text += " (" + inner + ")";
  return text;
}

}  // namespace document_check
