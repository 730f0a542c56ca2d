/*
 * Splits GS1's findings by lint mode into refusal text and a list to report; under Off, a finding
 * that is no warning reaches neither.
 */
#include "cli/lint_mode.h"

namespace cli {

std::string findingErrors(LintMode lint, const std::vector<gs1::Finding>& findings) {
  return lint == LintMode::Error ? gs1::describeFindings(findings, false) : std::string();
}

std::vector<gs1::Finding> toldFindings(LintMode lint, const std::vector<gs1::Finding>& findings) {
  std::vector<gs1::Finding> told;
  for (const gs1::Finding& finding : findings) {
    if (lint == LintMode::Warn || finding.warning) told.push_back(finding);
  }
  return told;
}

}  // namespace cli
