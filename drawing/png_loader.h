#pragma once
// The command's side of the PNG module (png_module.h), found where
// modulePlaces (module_places.h) says.

#include <string>
#include <string_view>

#include "drawing/image_layout.h"

namespace drawing {

// As pngImage (png_image.h); also false when the module cannot be loaded.
bool loadedPngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& png,
                    std::string& error);

}  // namespace drawing
