#pragma once
// The two publisher pages the link labels open. The scheme and host are one
// build setting (EAN128_PUBLISHER_SITE); both addresses derive from it.

#include <string>
#include <string_view>

namespace composition {

inline constexpr std::string_view kEnglishPagePath = "/informatique/codbar-en/codbar.htm";

// `site` followed by `path`; slashes that end `site` are dropped so that a
// setting written with a trailing slash gives the same addresses.
std::string pageAddress(std::string_view site, std::string_view path);

// The site's root page: scheme and host alone.
std::string frenchPageAddress();
// The same scheme and host followed by kEnglishPagePath.
std::string englishPageAddress();

}  // namespace composition
