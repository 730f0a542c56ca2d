#pragma once
// The linters of GS1's Barcode Syntax Dictionary, each a pure function of one
// component's text, named as the dictionary names them. The generator reads
// the declarations below: a linter the dictionary names must be declared here.

#include <string_view>

#include "gs1/linter.h"

namespace gs1::lint {

// Check characters
LintResult csum(std::string_view value);       // last digit: GS1 mod-10
LintResult csumalpha(std::string_view value);  // last two characters: GS1 check pair
// GS1 Company Prefix: its data is not public, so only its form is checked
LintResult gcppos1(std::string_view value);  // 4 digits at least, from the start
LintResult gcppos2(std::string_view value);  // the same from the 2nd character
LintResult hasnondigit(std::string_view value);

// Dates and times
LintResult yymmd0(std::string_view value);  // day 00 = day unknown
LintResult yymmdd(std::string_view value);
LintResult yyyymmdd(std::string_view value);
LintResult yyyymmd0(std::string_view value);
LintResult hhmi(std::string_view value);
LintResult hh(std::string_view value);
LintResult mi(std::string_view value);
LintResult ss(std::string_view value);

// Code lists
LintResult iso3166(std::string_view value);
LintResult iso3166999(std::string_view value);
LintResult iso3166alpha2(std::string_view value);
LintResult iso4217(std::string_view value);
LintResult iban(std::string_view value);
LintResult packagetype(std::string_view value);
LintResult mediatype(std::string_view value);

// Values of one character or a few
LintResult pcenc(std::string_view value);
LintResult hyphen(std::string_view value);
LintResult yesno(std::string_view value);
LintResult iso5218(std::string_view value);
LintResult winding(std::string_view value);
LintResult nonzero(std::string_view value);
LintResult zero(std::string_view value);
LintResult nozeroprefix(std::string_view value);
LintResult pieceoftotal(std::string_view value);
LintResult posinseqslash(std::string_view value);
LintResult importeridx(std::string_view value);
LintResult latitude(std::string_view value);
LintResult longitude(std::string_view value);

// North American coupons
LintResult couponcode(std::string_view value);
LintResult couponposoffer(std::string_view value);

}  // namespace gs1::lint
