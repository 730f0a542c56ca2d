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

}  // namespace gs1
