/*
 * Turns findings into message text: describe() words a single finding, and the two list functions
 * join its results into one string or separate lines, telling at most kShownFindings.
 */
#include "gs1/finding.h"

namespace gs1 {

std::string describe(const Finding& finding) {
  std::string text;
  if (!finding.ai.empty()) {
    text += '(';
    text += finding.ai;
    text += ')';
    if (finding.position > 0) text += " position " + std::to_string(finding.position);
    text += ": ";
  } else if (finding.position > 0) {
    text += "character " + std::to_string(finding.position) + ": ";
  }
  text += finding.reason;
  return text;
}

std::string describeFindings(const std::vector<Finding>& findings, bool warnings) {
  std::string text;
  std::size_t told = 0;
  std::size_t more = 0;
  for (const Finding& finding : findings) {
    if (finding.warning != warnings) continue;
    // Counting goes on past the limit, so the tail is exact: 25 matching findings give 20 texts,
    // then "; and 5 more".
    if (told == kShownFindings) {
      ++more;
      continue;
    }
    if (!text.empty()) text += "; ";
    text += describe(finding);
    ++told;
  }
  if (more > 0) text += "; and " + std::to_string(more) + " more";
  return text;
}

// The warning flag is not looked at here, so the caller must pass warnings only.
std::vector<std::string> warningLines(const std::vector<Finding>& warnings) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < warnings.size() && k < kShownFindings; ++k) {
    lines.push_back("warning: " + describe(warnings[k]));
  }
  if (warnings.size() > kShownFindings) {
    lines.push_back("and " + std::to_string(warnings.size() - kShownFindings) + " more warnings");
  }
  return lines;
}

}  // namespace gs1
