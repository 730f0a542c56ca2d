#pragma once
// The command's side of the PNG module (png_module.h): found beside the
// program (the build tree), then in <program>/../<libdir>/code-ean128/plugins,
// then in the installed library directory.

#include <string>
#include <string_view>

#include "cli/image_layout.h"

namespace cli {

// As pngImage (png_image.h); also false when the module cannot be loaded.
bool loadedPngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& png,
                    std::string& error);

}  // namespace cli
