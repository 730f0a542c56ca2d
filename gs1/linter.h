#pragma once
// The shape of a linter: a pure function of one component's text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gs1 {

struct LintFault {
  std::size_t position = 1;  // 1-based character in the component where the fault starts
  std::string reason;        // plain English
};

using LintResult = std::optional<LintFault>;
using LintFn = LintResult (*)(std::string_view component);

}  // namespace gs1
