/*
 * Splits bracketed text into AI and value pairs in one pass from left to right, and escapes values
 * so that the same pass reads them back. The splitter takes an AI up to its ")", then a value up
 * to the next unescaped "(", and stops at the first fault with its position. Both escaping
 * functions look characters up in one shared table; one appends to a string, the other writes into
 * room that the caller provides.
 */
#include "reading/element_string.h"

#include <algorithm>
#include <array>

#include "gs1/charset.h"

namespace reading {
namespace {

std::string at(std::size_t index) { return "character " + std::to_string(index + 1); }

}  // namespace

std::string shownAi(std::string_view ai) {
  // An AI of 17 digits is already cut to its first 8 and the count.
  if (ai.size() <= kShownAiDigits) return std::string(ai);
  return std::string(ai.substr(0, 8)) + "... (" + std::to_string(ai.size()) + " digits)";
}

bool splitElementStrings(std::string_view text, std::vector<TypedElement>& out, std::string& error) {
  if (text.empty()) {
    error = "the input is empty";
    return false;
  }
  // Elements are reused from the previous call: a batch allocates little.
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (text[i] != '(') {
      error = at(i) + ": expected \"(\" and an AI, found " + gs1::describeCharacter(static_cast<unsigned char>(text[i]));
      return false;
    }
    const std::size_t open = i++;
    const std::size_t aiStart = i;
    while (i < n && text[i] != ')') {
      if (text[i] == '(') {
        error = at(open) + ": unbalanced parenthesis, \"(\" is not closed before the next \"(\"";
        return false;
      }
      ++i;
    }
    if (i == n) {
      error = at(open) + ": unbalanced parenthesis, \"(\" is never closed";
      return false;
    }
    // Grows only past the elements kept from earlier calls; a reused one still holds its old text,
    // so both its strings are overwritten here.
    if (count == out.size()) out.emplace_back();
    TypedElement& element = out[count++];
    element.ai.assign(text.substr(aiStart, i - aiStart));
    element.value.clear();
    if (element.ai.empty()) {
      error = at(open) + ": empty AI \"()\"";
      return false;
    }
    for (std::size_t k = 0; k < element.ai.size(); ++k) {
      if (!(element.ai[k] >= '0' && element.ai[k] <= '9')) {
        error = at(aiStart + k) + ": an AI is written with digits only, found " +
                gs1::describeCharacter(static_cast<unsigned char>(element.ai[k]));
        return false;
      }
    }
    ++i;  // past ')'
    while (i < n && text[i] != '(') {
      std::size_t plain = i;
      while (plain < n && text[plain] != '(' && text[plain] != ')' && text[plain] != '\\') ++plain;
      // Copies a run of plain characters in one piece: in "(10)A\(B" first "A", then the escape
      // below adds "(", and the next round takes "B".
      element.value.append(text.substr(i, plain - i));
      i = plain;
      if (i == n || text[i] == '(') break;
      if (text[i] == ')') {
        error = at(i) + ": unbalanced parenthesis, \")\" closes nothing (write \\) for one in a value)";
        return false;
      }
      // A backslash.
      if (i + 1 == n) {
        error = at(i) + ": a backslash at the end escapes nothing (write \\\\ for one)";
        return false;
      }
      const char next = text[i + 1];
      if (next != '(' && next != ')' && next != '\\') {
        error = at(i) + ": a backslash escapes only (, ) and \\, not " +
                gs1::describeCharacter(static_cast<unsigned char>(next));
        return false;
      }
      // Added here and stepped over, so an escaped "(" never reaches the test that ends the value.
      element.value += next;
      i += 2;
    }
  }
  // Drops elements left from a longer earlier input: 2 pairs after a call with 5 leave 2.
  out.resize(count);
  return true;
}

namespace {

// Index it with an unsigned char: a plain char above 127 may be negative.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  escaped['('] = escaped[')'] = escaped['\\'] = true;
  return escaped;
}();

}  // namespace

void appendEscaped(std::string_view value, std::string& out) {
  // Most values need no escape: appended whole.
  std::size_t k = 0;
  while (k < value.size() && !kEscaped[static_cast<unsigned char>(value[k])]) ++k;
  out.append(value.data(), k);
  for (char c : value.substr(k)) {
    if (kEscaped[static_cast<unsigned char>(c)]) out += '\\';
    out += c;
  }
}

// `out` needs room for twice the value's size, in case each character is escaped. No terminator is
// written; the result points just past the last character.
char* writeEscaped(std::string_view value, char* out) {
  // Most values need no escape: one look at each character, then copied whole.
  bool escapes = false;
  for (char c : value) escapes |= kEscaped[static_cast<unsigned char>(c)];
  if (!escapes) return std::copy(value.begin(), value.end(), out);
  for (char c : value) {
    if (kEscaped[static_cast<unsigned char>(c)]) *out++ = '\\';
    *out++ = c;
  }
  return out;
}

}  // namespace reading
