// Any data, caption and style the PNG writer takes: a well-formed PNG whose
// chunks' CRCs hold and whose rows, inflated, are exactly the image's
// (each its filter byte, none, then its pixels), or a refusal that says why.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/png_image.h"
#include "encoder/ean128.h"

namespace {

// Big-endian, as PNG stores its numbers. Going through unsigned char keeps a byte of 0x80 or more
// from spreading its sign into the higher bits. The caller makes sure that four bytes are there.
unsigned long u32(const std::string& s, std::size_t at) {
  return (static_cast<unsigned long>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<unsigned long>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<unsigned long>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<unsigned long>(static_cast<unsigned char>(s[at + 3]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 5) return 0;
  drawing::ImageStyle style;
  style.module = 1 + bytes[0] % 6;
  style.height = 1 + bytes[1] % 120;
  // Bytes from 200 up leave quiet at its default; the others give 0 to 39.
  if (bytes[2] < 200) style.quiet = bytes[2] % 40;
  style.text = (bytes[3] & 1) == 0;
  style.dpi = 72 + bytes[4] * 9;
  // The data encoded; the caption the same bytes, whatever they are.
  const std::string data(reinterpret_cast<const char*>(bytes) + 5, size - 5);
  const std::string symbol = encoder::ean128(data);
  if (symbol.empty()) return 0;
  std::string png, error;
  if (!drawing::pngImage(symbol, data, style, png, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // A result shorter than 8 bytes compares unequal, so it aborts here as well.
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) std::abort();
  unsigned long width = 0, height = 0;
  int depth = 0;
  std::string idat;
  std::size_t at = 8;
  std::string last;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes besides the
  // data. The length is checked against the file before anything is read by it.
  while (at + 12 <= png.size()) {
    const unsigned long length = u32(png, at);
    if (at + 12 + length > png.size()) std::abort();
    const std::string type = png.substr(at + 4, 4);
    // The CRC covers the type and the data but not the length field, hence the start at + 4 and
    // the count length + 4.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4));
    if (crc != u32(png, at + 8 + length)) std::abort();
    if (type == "IHDR") {
      width = u32(png, at + 8);
      height = u32(png, at + 12);
      depth = static_cast<unsigned char>(png[at + 16]);
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks and inflates only once they
      // are joined in order.
      idat += png.substr(at + 8, length);
    }
    last = type;
    at += 12 + length;
  }
  if (at != png.size() || last != "IEND" || width == 0 || height == 0 || (depth != 1 && depth != 8)) std::abort();
  // With its filter byte, a row 10 pixels wide takes 1 + 2 = 3 bytes at depth 1, where eight
  // pixels share a byte, and 11 at depth 8.
  const std::size_t rowBytes = 1 + (depth == 1 ? (width + 7) / 8 : width);
  // The spare byte lets a stream one byte too long show in rawSize; a longer one makes uncompress
  // fail.
  std::string raw(rowBytes * height + 1, '\0');
  uLongf rawSize = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(idat.data()),
                 idat.size()) != Z_OK ||
      rawSize != rowBytes * height) {
    std::abort();
  }
  for (std::size_t row = 0; row < height; ++row) {
    if (raw[row * rowBytes] != 0) std::abort();
  }
  return 0;
}
