#pragma once
// Where the command's modules (the PNG writer, the document checker) are
// looked for, in order: the folder named by EAN128_MODULE_PATH, when set;
// beside the program (the build tree); <libdir>/code-ean128/modules
// relative to the program, so that a moved install finds its own; and that
// folder at the installed prefix.

#include <filesystem>
#include <string_view>
#include <vector>

namespace drawing {

std::vector<std::filesystem::path> modulePlaces(std::string_view name);

}  // namespace drawing
