#pragma once
// GS1's rules applied to element strings: character sets, component lengths,
// the dictionary's linters, req= and ex=, repeated AIs and the (8030) rule.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gs1/element.h"
#include "gs1/finding.h"

namespace gs1 {

struct AiInfo;

// Appends every finding: each element string's value in order, then
// repeated AIs, req= and ex=, and the (8030) rule. Clears nothing.
// n log n in the number of element strings: a window may hold thousands.
void checkElements(const std::vector<Element>& elements, std::vector<Finding>& out);

// checkElements for long runs of labels, such as a batch: the same findings
// in the same order, but the pair rules' verdict, which depends only on the
// AIs and their order, is remembered for the last few sequences of AIs, and
// a sequence with each AI once and no (8030) skips the message rules: a
// batch of 100,000 labels runs 12% more instructions without the first,
// 8% more without the second.
class Checker {
 public:
  // `checkDigitKnown[k]` non-zero: element string k's last character is
  // already the GS1 check digit of the characters before it (the command's
  // catalogue appended or verified it), so its csum over the whole value is
  // not computed again (5% of a batch's instructions). Every other check
  // still applies to the value.
  void check(const std::vector<Element>& elements, std::vector<Finding>& out,
             std::span<const unsigned char> checkDigitKnown = {});

 private:
  struct Shape {
    std::vector<int> aiSlots;  // the AIs, by their index slots
    std::vector<Finding> findings;
    bool plain = false;  // each AI once, all in the index, no (8030): nothing more to check
  };
  Shape* find();  // the remembered shape equal to key_, if any
  static constexpr std::size_t kShapes = 8;
  std::array<Shape, kShapes> shapes_;
  std::size_t used_ = 0;
  std::size_t next_ = 0;
  std::vector<int> key_;
};

// Parse and check: every finding of both.
std::vector<Finding> checkDataString(std::string_view data);

// A warning when `typed`, given to a 14-digit key with check digit such as
// (01), has 13 digits and ends in a valid check digit of the first twelve:
// most likely a GTIN-13, meant as "0" followed by those 13 digits.
std::optional<Finding> shortKeyWarning(std::string_view ai, std::string_view typed);

// An error when `typed`, given to a key whose whole value ends in its check
// digit (such as (00), (01), (410)), is one digit short of it: both readings
// of the slip, "(01): 13 digits; a GTIN is 14 with its check digit:
// (01)09501101530003 if this is a GTIN-13, or (01)95011015300038 with its
// check digit computed". A dropped digit is the most common keying error,
// and completing it makes another, valid-looking key.
std::optional<Finding> shortKeyFault(std::string_view ai, std::string_view typed);

}  // namespace gs1
