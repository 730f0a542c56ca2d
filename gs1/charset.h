#pragma once
// GS1's character sets, per component.

#include <string>
#include <string_view>

#include "gs1/ai_table.h"
#include "gs1/linter.h"

namespace gs1 {

// GS1's set of 82 in its own order: a character's rank is its value in the
// check-pair sum. -1 for other bytes.
int cset82Rank(unsigned char c);

// A character for a message: 'A' when printable, "a space", otherwise its
// code ("code 254").
std::string describeCharacter(unsigned char c);

// "1 character", "13 characters".
std::string characterCount(long long n);

// The first character outside `charset`, or Z's padding rule broken.
LintResult checkCharset(Charset charset, std::string_view component);

}  // namespace gs1
