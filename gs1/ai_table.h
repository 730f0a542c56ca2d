#pragma once
// Every AI of GS1's Barcode Syntax Dictionary (data/gs1-syntax-dictionary.txt),
// generated at build time by tools/gen_gs1_table.py.

#include <cstdint>
#include <span>
#include <string_view>

#include "gs1/linter.h"

namespace gs1 {

// N digits, X GS1's set of 82, Y the set of 39, Z base64url.
enum class Charset : std::uint8_t { N, X, Y, Z };

struct Lint {
  std::string_view name;  // as the dictionary writes it
  LintFn check;
};

// One part of a value. Only the last component varies in length; optional
// components come last.
struct Component {
  Charset charset;
  std::uint8_t minLength;  // equals maxLength when fixed
  std::uint8_t maxLength;
  bool optional;
  std::span<const Lint> linters;  // in the dictionary's order
};

// All of these AIs present; an item may be a pattern such as "31nn".
struct Alternative {
  std::span<const std::string_view> ais;
};

// req=: satisfied when one alternative is wholly present.
struct Requirement {
  std::span<const Alternative> alternatives;
};

struct AiInfo {
  std::string_view ai;
  std::string_view title;            // 8-bit text, as the dictionary's title
  bool predefinedLength;             // "*": no FNC1 after it
  std::span<const Component> components;
  std::span<const Requirement> requirements;  // req=, each must be satisfied
  std::span<const std::string_view> excludes;  // ex=: AIs or patterns
};

// In dictionary order, ranges expanded.
std::span<const AiInfo> aiTable();

// nullptr when `ai` is not in the dictionary.
const AiInfo* findAi(std::string_view ai);

// The sum of the components' maximums, and of the mandatory minimums.
std::size_t maxValueLength(const AiInfo& info);
std::size_t minValueLength(const AiInfo& info);
// Every component mandatory and of fixed length.
bool isFixedLength(const AiInfo& info);

// True for AIs of the dictionary flagged "*". An AI outside the dictionary
// is not: an FNC1 after it is always read right.
bool isPredefinedLength(std::string_view ai);

// "310n" matches 3100..3109, "31nn" any 31xx; otherwise the AI itself.
bool matchesPattern(std::string_view pattern, std::string_view ai);

}  // namespace gs1
