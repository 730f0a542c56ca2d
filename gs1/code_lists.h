#pragma once
// The code lists some linters look values up in, generated at build time:
// countries from Debian's iso-codes, currencies and package types from GS1's
// lists in data/gs1-code-lists. Each sorted.

#include <cstddef>
#include <string_view>

namespace gs1 {

// A sorted list packed into one string, each code NUL-padded to the list's
// widest: a table of characters, which the loader need not relocate at
// every start as it would a table of pointers.
class CodeList {
 public:
  constexpr CodeList(std::string_view packed, std::size_t width) : packed_(packed), width_(width) {}

  std::size_t size() const { return packed_.size() / width_; }
  std::string_view operator[](std::size_t k) const {
    const std::string_view padded = packed_.substr(k * width_, width_);
    return padded.substr(0, padded.find('\0'));
  }
  bool contains(std::string_view code) const;

 private:
  std::string_view packed_;
  std::size_t width_;
};

CodeList countryNumericCodes();  // ISO 3166-1 numeric, "004"
CodeList countryAlpha2Codes();   // ISO 3166-1 alpha-2, "AD"
CodeList currencyCodes();        // ISO 4217 numeric, as GS1 lists them
CodeList packageTypeCodes();     // GS1 PackageTypeCode, case-sensitive

}  // namespace gs1
