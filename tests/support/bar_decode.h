#pragma once
// Reading Code 128 symbols out of pictures with zbar, the real decoder the
// drawn bars must satisfy.

#include <zbar.h>

#include <QImage>
#include <string>
#include <vector>

namespace testsupport {

// Every Code 128 symbol zbar finds in `picture`, as the bytes it decodes.
inline std::vector<std::string> decodeCode128(const QImage& picture) {
  using namespace zbar;  // zbar.h wraps its C interface in namespace zbar under C++
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const int width = grey.width();
  const int height = grey.height();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uchar* line = grey.constScanLine(y);
    std::copy(line, line + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }

  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_CODE128, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
  zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);

  std::vector<std::string> found;
  if (zbar_scan_image(scanner, image) > 0) {
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol != nullptr;
         symbol = zbar_symbol_next(symbol)) {
      found.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    }
  }
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
  return found;
}

// What zbar reads for a GS1-128 data string: the leading FNC1 is dropped and
// every other FNC1 (code 207) comes out as the group separator 0x1D.
inline std::string zbarReading(const std::string& data) {
  std::string reading;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const bool fnc1 = static_cast<unsigned char>(data[i]) == 207;
    if (fnc1 && i == 0) continue;
    reading += fnc1 ? '\x1D' : data[i];
  }
  return reading;
}

}  // namespace testsupport
