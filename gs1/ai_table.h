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

// An AI or a pattern such as "310n" (3100..3109) or "31nn" (any 31xx),
// with the range of index slots it covers, for quick matching.
struct AiPattern {
  std::string_view text;
  std::int16_t firstSlot;
  std::int16_t lastSlot;
};

// All of these AIs present.
struct Alternative {
  std::span<const AiPattern> ais;
};

// req=: satisfied when one alternative is wholly present.
struct Requirement {
  std::span<const Alternative> alternatives;
};

struct AiInfo {
  std::string_view ai;
  std::string_view title;  // 8-bit text, as the dictionary's title
  bool predefinedLength;   // "*": no FNC1 after it
  std::span<const Component> components;
  std::span<const Requirement> requirements;  // req=, each must be satisfied
  std::span<const AiPattern> excludes;        // ex=
  std::uint16_t minLength;                    // the sum of the mandatory components' minimums
  std::uint16_t maxLength;                    // the sum of all maximums
};

// In dictionary order, ranges expanded.
std::span<const AiInfo> aiTable();

// nullptr when `ai` is not in the dictionary.
const AiInfo* findAi(std::string_view ai);

inline std::size_t maxValueLength(const AiInfo& info) { return info.maxLength; }
inline std::size_t minValueLength(const AiInfo& info) { return info.minLength; }
// Every component mandatory and of fixed length.
inline bool isFixedLength(const AiInfo& info) { return info.minLength == info.maxLength; }

}  // namespace gs1
