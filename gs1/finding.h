#pragma once
// What a check found wrong with GS1 data, in plain English.

#include <cstddef>
#include <string>
#include <vector>

namespace gs1 {

struct Finding {
  std::string ai;            // empty: the data string as a whole
  std::size_t position = 0;  // 1-based character in the value; 0 = the element or the message as a whole
  std::string reason;        // plain English, no AI or position in it
  bool warning = false;      // a likely mistake, not a breach of GS1's rules
};

// "(17) position 3: month 13 does not exist", "(21): needs (01), (03) or (8006)",
// "the data string does not start with FNC1".
std::string describe(const Finding& finding);

// One input's findings as messages tell them. One hostile line can hold
// hundreds of thousands (an FNC1 in every place): the first kShownFindings
// are told, then how many more there are.
inline constexpr std::size_t kShownFindings = 20;

// "(17) position 3: ...; (21): ...; and 12 more" for the findings that are
// errors, or for the warnings.
std::string describeFindings(const std::vector<Finding>& findings, bool warnings);

// One line for each warning, "warning: (17) position 3: ...", then
// "and 12 more warnings" past kShownFindings.
std::vector<std::string> warningLines(const std::vector<Finding>& warnings);

}  // namespace gs1
