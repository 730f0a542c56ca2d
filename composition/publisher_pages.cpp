/*
 * Joins the build's site setting to a path; compilation stops when the setting is undefined, and a
 * site made of slashes alone shrinks to nothing, leaving just the path.
 */
#include "composition/publisher_pages.h"

#ifndef EAN128_PUBLISHER_SITE
#error "EAN128_PUBLISHER_SITE comes from the build (the CMake cache variable of that name)"
#endif

namespace composition {

std::string pageAddress(std::string_view site, std::string_view path) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  std::string address(site);
  address += path;
  return address;
}

std::string frenchPageAddress() { return pageAddress(EAN128_PUBLISHER_SITE, ""); }

std::string englishPageAddress() { return pageAddress(EAN128_PUBLISHER_SITE, kEnglishPagePath); }

}  // namespace composition
