// Linters of small values: flags, signs, counts, positions.
#include "gs1/lint_support.h"
#include "gs1/linters.h"

namespace gs1::lint {
namespace {

bool isHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

LintResult oneOf(std::string_view value, std::string_view allowed, const std::string& what) {
  if (value.size() == 1 && allowed.find(value[0]) != std::string_view::npos) return std::nullopt;
  return fault(1, what);
}

LintResult tenDigitsAtMost(std::string_view value, unsigned long long limit, const char* what) {
  if (value.size() != 10) return fault(1, std::string("a ") + what + " takes 10 digits");
  if (LintResult bad = firstNonDigit(value)) return bad;
  if (number(value) > limit) return fault(1, std::string("a ") + what + " is at most " + std::to_string(limit));
  return std::nullopt;
}

}  // namespace

LintResult pcenc(std::string_view value) {
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (value[k] != '%') continue;
    if (k + 2 >= value.size() || !isHex(value[k + 1]) || !isHex(value[k + 2])) {
      return fault(k + 1, "\"%\" must be followed by two hex digits");
    }
    k += 2;
  }
  return std::nullopt;
}

LintResult hyphen(std::string_view value) {
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (value[k] != '-') return fault(k + 1, "only \"-\" (minus) may stand here");
  }
  return std::nullopt;
}

LintResult yesno(std::string_view value) { return oneOf(value, "01", "must be 0 (no) or 1 (yes)"); }

LintResult iso5218(std::string_view value) { return oneOf(value, "0129", "must be 0, 1, 2 or 9 (ISO 5218 sex code)"); }

LintResult winding(std::string_view value) { return oneOf(value, "019", "winding direction must be 0, 1 or 9"); }

LintResult nonzero(std::string_view value) {
  for (char c : value) {
    if (c != '0') return std::nullopt;
  }
  return fault(1, "must not be zero");
}

LintResult zero(std::string_view value) { return oneOf(value, "0", "must be 0"); }

// A lone 0 too: GS1's linter refuses it as a zero prefix of nothing.
LintResult nozeroprefix(std::string_view value) {
  if (!value.empty() && value[0] == '0') return fault(1, "must not start with 0");
  return std::nullopt;
}

LintResult pieceoftotal(std::string_view value) {
  if (value.empty() || value.size() % 2 != 0) return fault(1, "piece and total need the same number of digits");
  if (LintResult bad = firstNonDigit(value)) return bad;
  const std::size_t half = value.size() / 2;
  const auto piece = number(value.substr(0, half));
  const auto total = number(value.substr(half));
  if (piece == 0) return fault(1, "piece number 0 does not exist");
  if (total == 0) return fault(half + 1, "a total of 0 pieces does not exist");
  if (piece > total) {
    return fault(1, "piece " + std::to_string(piece) + " is beyond the total of " + std::to_string(total));
  }
  return std::nullopt;
}

LintResult posinseqslash(std::string_view value) {
  const std::size_t slash = value.find('/');
  const auto malformed = [] { return fault(1, "must be position/end, such as 2/3"); };
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == value.size()) return malformed();
  const std::string_view position = value.substr(0, slash);
  const std::string_view end = value.substr(slash + 1);
  if (firstNonDigit(position) || firstNonDigit(end)) return malformed();
  if (position[0] == '0') return fault(1, "the position must not start with 0");
  if (end[0] == '0') return fault(slash + 2, "the end must not start with 0");
  if (number(position) > number(end)) return fault(1, "the position is beyond the end");
  return std::nullopt;
}

LintResult importeridx(std::string_view value) {
  if (value.size() != 1) return fault(1, "the importer index is one character");
  const char c = value[0];
  if (isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_') return std::nullopt;
  return fault(1, "the importer index is a digit, a letter, \"-\" or \"_\"");
}

LintResult latitude(std::string_view value) { return tenDigitsAtMost(value, 1800000000, "latitude"); }
LintResult longitude(std::string_view value) { return tenDigitsAtMost(value, 3600000000, "longitude"); }

}  // namespace gs1::lint
