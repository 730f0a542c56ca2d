/*
 * Tests a component's characters against one of four sets and reports the first offender by
 * position and description. Two tables built at compile time do the work: kRank82 holds each
 * character's place in the set of 82, and kSets, derived from it and so defined after it, holds a
 * bit for each set a character belongs to. checkCharset chooses the bit and the wording,
 * firstOutside scans and badCharacter builds the fault. No fault means the component passes, as an
 * empty one does.
 */
#include "gs1/charset.h"

#include <array>
#include <cstdint>

#include "gs1/lint_support.h"

namespace gs1 {
namespace {

constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// Ranks run from 0 for ! to 81 for z, with 'A' at 29; -1 marks a character outside the set, so the
// fill comes before the loop.
constexpr std::array<signed char, 256> kRank82 = [] {
  std::array<signed char, 256> rank{};
  rank.fill(-1);
  for (std::size_t k = 0; k < kCset82.size(); ++k)
    rank[static_cast<unsigned char>(kCset82[k])] = static_cast<signed char>(k);
  return rank;
}();

// One bit per set, so that a component is tested one table look-up a character.
enum : std::uint8_t { kN = 1, kX = 2, kY = 4, kZ = 8 };

// The sets overlap: '5' has all four bits (15), '/' has kX and kY (6), '#' only kY (4).
constexpr std::array<std::uint8_t, 256> kSets = [] {
  std::array<std::uint8_t, 256> sets{};
  for (int c = 0; c < 256; ++c) {
    const bool digit = c >= '0' && c <= '9';
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    std::uint8_t bits = 0;
    if (digit) bits |= kN;
    if (kRank82[static_cast<std::size_t>(c)] >= 0) bits |= kX;
    if (digit || upper || c == '#' || c == '-' || c == '/') bits |= kY;
    if (digit || upper || lower || c == '-' || c == '_') bits |= kZ;
    sets[static_cast<std::size_t>(c)] = bits;
  }
  return sets;
}();

// The first character of `text` outside `set`, or its size.
std::size_t firstOutside(std::string_view text, std::uint8_t set) {
  std::size_t k = 0;
  while (k < text.size() && (kSets[static_cast<unsigned char>(text[k])] & set) != 0) ++k;
  return k;
}

// k counts from 0, the reported position from 1.
LintFault badCharacter(std::size_t k, unsigned char c, const char* set) {
  return LintFault{k + 1, describeCharacter(c) + " is not " + set};
}

}  // namespace

int cset82Rank(unsigned char c) { return kRank82[c]; }

// Only codes 33 to 126 are shown as themselves; a line feed becomes "code 10", which keeps
// messages printable.
std::string describeCharacter(unsigned char c) {
  if (c == ' ') return "a space";
  if (c > 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  return "code " + std::to_string(c);
}

std::string characterCount(long long n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

LintResult checkCharset(Charset charset, std::string_view component) {
  switch (charset) {
    case Charset::N:
      // The offender's position is searched for only when this test says no.
      if (lint::allDigits(component)) return std::nullopt;
      if (const std::size_t k = firstOutside(component, kN); k < component.size())
        return badCharacter(k, static_cast<unsigned char>(component[k]), "a digit");
      return std::nullopt;
    case Charset::X:
      if (const std::size_t k = firstOutside(component, kX); k < component.size())
        return badCharacter(k, static_cast<unsigned char>(component[k]), "in GS1's character set 82");
      return std::nullopt;
    case Charset::Y:
      if (const std::size_t k = firstOutside(component, kY); k < component.size())
        return badCharacter(k, static_cast<unsigned char>(component[k]), "in GS1's character set 39 (digits, A-Z, # - /)");
      return std::nullopt;
    case Charset::Z: {
      // base64url; "=" only as padding at the end, at most two, whole length a multiple of 3
      std::size_t end = component.size();
      std::size_t pads = 0;
      while (end > 0 && component[end - 1] == '=') --end, ++pads;
      // Only the part before the trailing "=" signs is tested, so one further in counts as a bad
      // character: AB=C fails at position 3.
      if (const std::size_t k = firstOutside(component.substr(0, end), kZ); k < end)
        return badCharacter(k, static_cast<unsigned char>(component[k]), "in GS1's character set 64 (A-Z a-z 0-9 - _)");
      // AB= passes, with one pad and length 3; A= has length 2 and fails at position 2, its first
      // pad. Without pads the length is not tested.
      if (pads > 2 || (pads > 0 && component.size() % 3 != 0)) {
        return LintFault{end + 1, "\"=\" pads a value only to a multiple of 3 characters, at most twice"};
      }
      return std::nullopt;
    }
  }
  // Reached only by a charset value outside the enumeration.
  return std::nullopt;
}

}  // namespace gs1
