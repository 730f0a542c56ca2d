#include "gs1/charset.h"

#include <array>

#include "gs1/lint_support.h"

namespace gs1 {
namespace {

constexpr std::string_view kCset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

constexpr std::array<signed char, 256> kRank82 = [] {
  std::array<signed char, 256> rank{};
  rank.fill(-1);
  for (std::size_t k = 0; k < kCset82.size(); ++k)
    rank[static_cast<unsigned char>(kCset82[k])] = static_cast<signed char>(k);
  return rank;
}();

bool inCset39(unsigned char c) {
  return c == '#' || c == '-' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

bool inCset64(unsigned char c) {
  return c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string shown(unsigned char c) {
  if (c == ' ') return "a space";
  if (c > 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
  return "code " + std::to_string(c);
}

LintFault badCharacter(std::size_t k, unsigned char c, const char* set) {
  return LintFault{k + 1, shown(c) + " is not " + set};
}

}  // namespace

int cset82Rank(unsigned char c) { return kRank82[c]; }

LintResult checkCharset(Charset charset, std::string_view component) {
  switch (charset) {
    case Charset::N:
      if (lint::allDigits(component)) return std::nullopt;
      for (std::size_t k = 0; k < component.size(); ++k) {
        const auto c = static_cast<unsigned char>(component[k]);
        if (c < '0' || c > '9') return badCharacter(k, c, "a digit");
      }
      return std::nullopt;
    case Charset::X:
      for (std::size_t k = 0; k < component.size(); ++k) {
        const auto c = static_cast<unsigned char>(component[k]);
        if (kRank82[c] < 0) return badCharacter(k, c, "in GS1's character set 82");
      }
      return std::nullopt;
    case Charset::Y:
      for (std::size_t k = 0; k < component.size(); ++k) {
        const auto c = static_cast<unsigned char>(component[k]);
        if (!inCset39(c)) return badCharacter(k, c, "in GS1's character set 39 (digits, A-Z, # - /)");
      }
      return std::nullopt;
    case Charset::Z: {
      // base64url; "=" only as padding at the end, at most two, whole length a multiple of 3
      std::size_t end = component.size();
      std::size_t pads = 0;
      while (end > 0 && component[end - 1] == '=') --end, ++pads;
      for (std::size_t k = 0; k < end; ++k) {
        const auto c = static_cast<unsigned char>(component[k]);
        if (!inCset64(c)) return badCharacter(k, c, "in GS1's character set 64 (A-Z a-z 0-9 - _)");
      }
      if (pads > 2 || (pads > 0 && component.size() % 3 != 0)) {
        return LintFault{end + 1, "\"=\" pads a value only to a multiple of 3 characters, at most twice"};
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace gs1
