// The module's one entry point.

#include "drawing/png_module.h"

#include <string>

#include "drawing/png_image.h"

// Rebuilds the ImageStyle from the plain fields, leaving quiet unset when it is negative, and
// draws into local strings. Output goes through append only after pngImage returns, so png
// receives nothing on failure.
extern "C" __attribute__((visibility("default"))) int ean128_png_image(const Ean128PngCall* call) {
  drawing::ImageStyle style;
  style.module = call->module;
  style.height = call->height;
  if (call->quiet >= 0) style.quiet = call->quiet;
  style.text = call->text != 0;
  style.dpi = call->dpi;
  std::string png;
  std::string error;
  if (!drawing::pngImage({call->symbol, call->symbolSize}, {call->caption, call->captionSize}, style, png, error)) {
    call->append(call->error, error.data(), error.size());
    return 0;
  }
  call->append(call->png, png.data(), png.size());
  return 1;
}
