#pragma once
// PDF and EPS files of a symbol at their true size: the layout of the
// images in vector form, drawn by the module "ean128-vector.so" (cairo),
// loaded on first use from beside the program or from its installed
// library folder.

#include <string>
#include <string_view>

#include "drawing/image_layout.h"

namespace cli {

enum class VectorFormat { Pdf, Eps };

// False with `error` when the module cannot be loaded or cannot draw.
bool vectorImage(VectorFormat format, std::string_view symbol, std::string_view caption, const ImageStyle& style,
                 std::string& bytes, std::string& error);

}  // namespace cli
