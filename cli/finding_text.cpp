/*
 * Turns a list of GS1 findings into message text, either joined in one string or as separate
 * warning lines. describeFindings picks errors or warnings itself; warningLines takes its list as
 * it is.
 */
#include "cli/finding_text.h"

namespace cli {

std::string describeFindings(const std::vector<gs1::Finding>& findings, bool warnings) {
  std::string text;
  std::size_t told = 0;
  std::size_t more = 0;
  for (const gs1::Finding& finding : findings) {
    if (finding.warning != warnings) continue;
    // Counts on instead of stopping: of 32 matching findings, 20 are told and "; and 12 more"
    // follows.
    if (told == kShownFindings) {
      ++more;
      continue;
    }
    if (!text.empty()) text += "; ";
    text += gs1::describe(finding);
    ++told;
  }
  if (more > 0) text += "; and " + std::to_string(more) + " more";
  return text;
}

std::vector<std::string> warningLines(const std::vector<gs1::Finding>& warnings) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < warnings.size() && k < kShownFindings; ++k) {
    lines.push_back("warning: " + gs1::describe(warnings[k]));
  }
  if (warnings.size() > kShownFindings) {
    lines.push_back("and " + std::to_string(warnings.size() - kShownFindings) + " more warnings");
  }
  return lines;
}

}  // namespace cli
