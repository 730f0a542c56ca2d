#pragma once
// GS1's rules applied to element strings: character sets, component lengths,
// the dictionary's linters, req= and ex=, repeated AIs and the (8030) rule.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "gs1/element.h"
#include "gs1/finding.h"

namespace gs1 {

// Appends every finding: each element string's value in order, then
// repeated AIs, req= and ex=, and the (8030) rule. Clears nothing.
void checkElements(const std::vector<Element>& elements, std::vector<Finding>& out);

// checkElements for long runs of labels, such as a batch: the same findings
// in the same order, but the pair rules' verdict, which depends only on the
// AIs and their order, is remembered for the last few sequences of AIs.
class Checker {
 public:
  void check(const std::vector<Element>& elements, std::vector<Finding>& out);

 private:
  struct Shape {
    std::vector<int> aiSlots;  // the AIs, by their index slots
    std::vector<Finding> findings;
  };
  static constexpr std::size_t kShapes = 8;
  std::array<Shape, kShapes> shapes_;
  std::size_t used_ = 0;
  std::size_t next_ = 0;
  std::vector<int> key_;
};

// Parse and check: every finding of both.
std::vector<Finding> checkDataString(std::string_view data);

// One value against its AI's components and linters: the first fault.
std::optional<Finding> checkValue(std::string_view ai, std::string_view value);

// A warning when `typed`, given to a 14-digit key with check digit such as
// (01), has 13 digits and ends in a valid check digit of the first twelve:
// most likely a GTIN-13, meant as "0" followed by those 13 digits.
std::optional<Finding> shortKeyWarning(std::string_view ai, std::string_view typed);

}  // namespace gs1
