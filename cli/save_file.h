#pragma once
// Writes a file whole or not at all: a temporary file beside it, renamed
// over it once complete.

#include <string>
#include <string_view>

namespace cli {

bool saveWhole(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace cli
