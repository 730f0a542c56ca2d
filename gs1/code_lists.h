#pragma once
// The code lists some linters look values up in, generated at build time:
// countries from Debian's iso-codes, currencies and package types from GS1's
// lists in data/gs1-code-lists. Each sorted.

#include <span>
#include <string_view>

namespace gs1 {

std::span<const std::string_view> countryNumericCodes();  // ISO 3166-1 numeric, "004"
std::span<const std::string_view> countryAlpha2Codes();   // ISO 3166-1 alpha-2, "AD"
std::span<const std::string_view> currencyCodes();        // ISO 4217 numeric, as GS1 lists them
std::span<const std::string_view> packageTypeCodes();     // GS1 PackageTypeCode, case-sensitive

bool isListed(std::span<const std::string_view> sortedCodes, std::string_view code);

}  // namespace gs1
