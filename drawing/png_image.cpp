#include "drawing/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "drawing/caption_font.h"
#include "encoder/bar_walk.h"

namespace drawing {
namespace {

// The image's rows as the file has them, each its filter byte (none: rows
// repeat, and plain ones compress as well as filtered ones, and faster)
// then its pixels, 1 bit (1 white) or 8 (255 white) each. Only three
// kinds: blank, through the bars, and those of the caption.
struct Rows {
  bool oneBit = true;
  std::size_t bytes = 0;  // a row's, its filter byte included
  std::vector<unsigned char> blank;
  std::vector<unsigned char> bars;
  long long captionTop = 0;
  std::vector<unsigned char> caption;  // every row from captionTop down
};

void paint(unsigned char* row, long long x, unsigned char ink, bool oneBit) {
  unsigned char* pixels = row + 1;
  if (oneBit) {
    if (ink >= 128) pixels[x >> 3] &= static_cast<unsigned char>(~(0x80 >> (x & 7)));
  } else {
    pixels[x] = std::min(pixels[x], static_cast<unsigned char>(255 - ink));
  }
}

std::vector<unsigned char> blankRows(const Rows& rows, long long count) {
  std::vector<unsigned char> out(rows.bytes * static_cast<std::size_t>(count), 0xFF);
  for (std::size_t at = 0; at < out.size(); at += rows.bytes) out[at] = 0;
  return out;
}

void drawCaption(std::string_view caption, const GlyphSet& set, const ImageLayout& layout, Rows& rows) {
  rows.captionTop = layout.barsTop + layout.barsHeight;
  const long long count = layout.height - rows.captionTop;
  rows.caption = blankRows(rows, count);
  long long pen = (layout.width - set.advance * static_cast<long long>(caption.size())) / 2;
  for (char c : caption) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) {
      const Glyph& g = set.glyphs[code - 32];
      for (int r = 0; r < g.rows; ++r) {
        const long long y = layout.textBaseline - g.top + r - rows.captionTop;
        if (y < 0 || y >= count) continue;
        unsigned char* row = rows.caption.data() + static_cast<std::size_t>(y) * rows.bytes;
        for (int col = 0; col < g.width; ++col) {
          const long long x = pen + g.left + col;
          if (x >= 0 && x < layout.width) paint(row, x, g.coverage[static_cast<std::size_t>(r) * g.width + col], rows.oneBit);
        }
      }
    }
    pen += set.advance;
  }
}

void appendU32(std::string& out, unsigned long value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: its length, its type and data, and their CRC.
void appendChunk(std::string& png, const char* type, const std::string& data) {
  appendU32(png, data.size());
  const std::size_t from = png.size();
  png += type;
  png += data;
  appendU32(png, crc32(0, reinterpret_cast<const Bytef*>(png.data() + from), static_cast<uInt>(png.size() - from)));
}

// Every row, top to bottom, as one zlib stream.
bool compressRows(const Rows& rows, const ImageLayout& layout, std::string& idat) {
  const unsigned long long raw = static_cast<unsigned long long>(layout.height) * rows.bytes;
  // A window no larger than the image, and a match table to suit: less
  // memory to clear for small ones, the files as small.
  int windowBits = 9;
  while (windowBits < 15 && (1ULL << windowBits) < raw) ++windowBits;
  const int memLevel = std::clamp(windowBits - 7, 2, 8);
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  unsigned char out[16384];
  bool ok = true;
  const auto feed = [&](const unsigned char* bytes, std::size_t size, int flush) {
    z.next_in = const_cast<Bytef*>(bytes);
    z.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    do {
      z.next_out = out;
      z.avail_out = sizeof out;
      status = deflate(&z, flush);
      if (status == Z_STREAM_ERROR || (status == Z_BUF_ERROR && z.avail_out != 0)) {
        ok = false;
        return;
      }
      idat.append(reinterpret_cast<const char*>(out), sizeof out - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  };
  const long long barsEnd = layout.barsTop + layout.barsHeight;
  for (long long y = 0; y < layout.height && ok; ++y) {
    if (y >= layout.barsTop && y < barsEnd) {
      feed(rows.bars.data(), rows.bytes, Z_NO_FLUSH);
    } else if (!rows.caption.empty() && y >= rows.captionTop) {
      // The caption's rows follow one another: one call for them all.
      feed(rows.caption.data(), rows.caption.size(), Z_NO_FLUSH);
      y = layout.height;
    } else {
      feed(rows.blank.data(), rows.bytes, Z_NO_FLUSH);
    }
  }
  if (ok) feed(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  return ok;
}

bool writePng(const Rows& rows, const ImageLayout& layout, int dpi, std::string& png) {
  std::string idat;
  if (!compressRows(rows, layout, idat)) return false;
  png.assign("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  appendU32(header, static_cast<unsigned long>(layout.width));
  appendU32(header, static_cast<unsigned long>(layout.height));
  // Bit depth, then grey, deflate, the one filter method, no interlacing.
  header += {static_cast<char>(rows.oneBit ? 1 : 8), 0, 0, 0, 0};
  appendChunk(png, "IHDR", header);
  const auto perMetre = static_cast<unsigned long>((dpi * 10000LL + 127) / 254);
  std::string resolution;
  appendU32(resolution, perMetre);
  appendU32(resolution, perMetre);
  resolution += '\x01';  // per metre
  appendChunk(png, "pHYs", resolution);
  appendChunk(png, "IDAT", idat);
  appendChunk(png, "IEND", "");
  return true;
}

CaptionFont& captionFont() {
  static CaptionFont font;
  return font;
}

}  // namespace

bool pngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& png,
              std::string& error) {
  long long modules = 0;
  const std::vector<encoder::Bar> bars = encoder::barsOf(symbol, modules);
  const ImageLayout layout = layoutImage(modules, caption.size(), style);
  if (layout.width > kMaxPngSide || layout.height > kMaxPngSide || layout.width * layout.height > kMaxPngPixels) {
    error = "the image would be " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
            " pixels, more than a PNG may have here (" + std::to_string(kMaxPngSide) + " a side, " +
            std::to_string(kMaxPngPixels) + " in all)";
    return false;
  }
  const GlyphSet* glyphs = layout.text ? &captionFont().glyphs(layout.fontPixels, caption) : nullptr;
  Rows rows;
  rows.oneBit = glyphs == nullptr || glyphs->mono;
  rows.bytes = 1 + static_cast<std::size_t>(rows.oneBit ? (layout.width + 7) / 8 : layout.width);
  rows.blank = blankRows(rows, 1);
  rows.bars = rows.blank;
  for (const encoder::Bar& bar : bars) {
    const long long from = layout.barsLeft + bar.x * style.module;
    for (long long x = from; x < from + static_cast<long long>(bar.width) * style.module; ++x) {
      paint(rows.bars.data(), x, 255, rows.oneBit);
    }
  }
  if (glyphs) drawCaption(caption, *glyphs, layout, rows);
  if (!writePng(rows, layout, style.dpi, png)) {
    error = "the PNG could not be made";
    return false;
  }
  return true;
}

}  // namespace drawing
