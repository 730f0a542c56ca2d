// Check characters and the company prefix's form.
#include "gs1/charset.h"
#include "gs1/check_digit.h"
#include "gs1/lint_support.h"
#include "gs1/linters.h"

namespace gs1::lint {
namespace {

constexpr std::string_view kC32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kPrimes[] = {2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,
                           61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139,
                           149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233,
                           239, 241, 251, 257, 263, 269, 271, 277, 281, 283, 293, 307, 311, 313, 317, 331, 337,
                           347, 349, 353, 359, 367, 373, 379, 383, 389, 397, 401, 409, 419, 421, 431, 433, 439,
                           443, 449, 457, 461, 463, 467, 479, 487, 491, 499, 503, 509, 521, 523};
constexpr std::size_t kGcpMinLength = 4;

}  // namespace

LintResult firstNonDigitFault(std::string_view value, std::size_t offset) {
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (!isDigit(value[k])) return fault(offset + k + 1, "a digit is needed here");
  }
  return std::nullopt;
}

std::string digits(std::size_t n) { return std::to_string(n) + (n == 1 ? " digit" : " digits"); }

LintResult csum(std::string_view value) {
  if (value.empty()) return fault(1, "too short to carry a check digit");
  if (!allDigits(value)) return firstNonDigitFault(value, 0);
  const char right = checkDigit(value.substr(0, value.size() - 1));
  if (value.back() == right) return std::nullopt;
  return fault(value.size(), std::string("wrong check digit ") + value.back() + "; the right one is " + right);
}

LintResult csumalpha(std::string_view value) {
  if (value.size() < 2) return fault(1, "too short to carry a check character pair");
  const std::size_t body = value.size() - 2;
  if (body > std::size(kPrimes)) return fault(1, "too long for a check character pair");
  unsigned sum = 0;
  for (std::size_t k = 0; k < body; ++k) {
    const int rank = cset82Rank(static_cast<unsigned char>(value[k]));
    if (rank < 0) return fault(k + 1, "not a character of GS1's set 82");
    sum += static_cast<unsigned>(rank * kPrimes[body - 1 - k]);
  }
  sum %= 1021;
  const char right[] = {kC32[sum / 32], kC32[sum % 32], '\0'};
  if (value.substr(body) == std::string_view(right, 2)) return std::nullopt;
  return fault(body + 1,
               "wrong check character pair " + std::string(value.substr(body)) + "; the right one is " + right);
}

// Only the form: valueFault relies on it to skip these on components of digits.
LintResult gcppos1(std::string_view value) {
  if (value.size() < kGcpMinLength) return fault(1, "too short to start with a GS1 Company Prefix");
  for (std::size_t k = 0; k < kGcpMinLength; ++k) {
    if (!isDigit(value[k])) return fault(k + 1, "a GS1 Company Prefix has digits only");
  }
  return std::nullopt;
}

LintResult gcppos2(std::string_view value) {
  if (value.size() < 2) return fault(1, "too short to hold a GS1 Company Prefix");
  LintResult result = gcppos1(value.substr(1));
  if (result) ++result->position;
  return result;
}

LintResult hasnondigit(std::string_view value) {
  for (char c : value) {
    if (!isDigit(c)) return std::nullopt;
  }
  return fault(1, "needs at least one character that is not a digit");
}

}  // namespace gs1::lint
