// Values looked up in code lists, and the IBAN.
#include "gs1/code_lists.h"
#include "gs1/lint_support.h"
#include "gs1/linters.h"

namespace gs1::lint {
namespace {

LintResult listed(const CodeList& codes, std::string_view value, const char* what) {
  if (codes.contains(value)) return std::nullopt;
  return fault(1, std::string(value) + " is not " + what);
}

int ibanDigitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

}  // namespace

LintResult iso3166(std::string_view value) {
  return listed(countryNumericCodes(), value, "an ISO 3166 numeric country code");
}

LintResult iso3166999(std::string_view value) {
  if (value == "999") return std::nullopt;
  return listed(countryNumericCodes(), value, "an ISO 3166 numeric country code, nor 999");
}

LintResult iso3166alpha2(std::string_view value) {
  return listed(countryAlpha2Codes(), value, "an ISO 3166 two-letter country code (upper case)");
}

LintResult iso4217(std::string_view value) {
  return listed(currencyCodes(), value, "an ISO 4217 numeric currency code");
}

LintResult packagetype(std::string_view value) {
  return listed(packageTypeCodes(), value, "a package type code of GS1's list (case matters)");
}

LintResult mediatype(std::string_view value) {
  if (value.size() == 2 && isDigit(value[0]) && isDigit(value[1])) {
    const auto n = number(value);
    if ((n >= 1 && n <= 10) || n >= 80) return std::nullopt;
  }
  return fault(1, std::string(value) + " is not a media type (01 to 10, 80 to 99)");
}

// ISO 13616: the first four characters moved to the end, letters as 10..35,
// the whole number mod 97 is 1.
LintResult iban(std::string_view value) {
  if (value.size() < 4) return fault(1, "too short for an IBAN");
  if (!countryAlpha2Codes().contains(value.substr(0, 2))) {
    return fault(1, std::string(value.substr(0, 2)) + " is not the country code an IBAN starts with");
  }
  if (value.size() > 34) return fault(35, "an IBAN has at most 34 characters");
  if (value.size() <= 10) return fault(1, "too short for an IBAN");
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (ibanDigitValue(value[k]) < 0) return fault(k + 1, "an IBAN holds only digits and upper-case letters");
  }
  unsigned remainder = 0;
  for (std::size_t k = 0; k < value.size(); ++k) {
    const int v = ibanDigitValue(value[(k + 4) % value.size()]);
    remainder = ((v >= 10 ? remainder * 100 : remainder * 10) + static_cast<unsigned>(v)) % 97;
  }
  if (remainder != 1) return fault(3, "the IBAN's check digits " + std::string(value.substr(2, 2)) + " are wrong");
  return std::nullopt;
}

}  // namespace gs1::lint
