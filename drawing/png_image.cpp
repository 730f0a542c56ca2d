#include "drawing/png_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "drawing/caption_font.h"
#include "encoder/bar_walk.h"

namespace drawing {
namespace {

// Ink per pixel (0 white .. 255 black) of the rows under the bars.
struct CaptionRows {
  long long top = 0;
  long long rows = 0;
  std::vector<unsigned char> ink;
};

void drawCaption(std::string_view caption, const GlyphSet& set, const ImageLayout& layout, CaptionRows& out) {
  out.top = layout.barsTop + layout.barsHeight;
  out.rows = layout.height - out.top;
  out.ink.assign(static_cast<std::size_t>(out.rows * layout.width), 0);
  long long pen = (layout.width - set.advance * static_cast<long long>(caption.size())) / 2;
  for (char c : caption) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) {
      const Glyph& g = set.glyphs[code - 32];
      for (int r = 0; r < g.rows; ++r) {
        const long long y = layout.textBaseline - g.top + r - out.top;
        if (y < 0 || y >= out.rows) continue;
        for (int col = 0; col < g.width; ++col) {
          const long long x = pen + g.left + col;
          if (x < 0 || x >= layout.width) continue;
          unsigned char& pixel = out.ink[static_cast<std::size_t>(y * layout.width + x)];
          pixel = std::max(pixel, g.coverage[static_cast<std::size_t>(r) * g.width + col]);
        }
      }
    }
    pen += set.advance;
  }
}

struct PngWriter {
  std::string* out;
  static void write(png_structp png, png_bytep data, png_size_t size) {
    static_cast<PngWriter*>(png_get_io_ptr(png))->out->append(reinterpret_cast<const char*>(data), size);
  }
  static void flush(png_structp) {}
};

// One row of the image in the file's pixel format, from ink values.
void packRow(const unsigned char* ink, long long width, bool oneBit, std::vector<png_byte>& row) {
  if (!oneBit) {
    for (long long x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = static_cast<png_byte>(255 - ink[x]);
    return;
  }
  std::fill(row.begin(), row.end(), 0xFF);
  for (long long x = 0; x < width; ++x) {
    if (ink[x] >= 128) row[static_cast<std::size_t>(x >> 3)] &= static_cast<png_byte>(~(0x80 >> (x & 7)));
  }
}

// Everything the rows are made of, set before libpng's setjmp.
struct RowSource {
  const ImageLayout& layout;
  bool oneBit;
  const std::vector<png_byte>& blankRow;
  const std::vector<png_byte>& barRow;
  const CaptionRows* caption;
  std::vector<png_byte>& row;  // room for a caption row
};

bool writePng(const RowSource& src, int dpi, std::string& png) {
  const ImageLayout& layout = src.layout;
  png.clear();
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&writer, nullptr);
    return false;
  }
  PngWriter sink{&png};
  if (setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    return false;
  }
  png_set_write_fn(writer, &sink, &PngWriter::write, &PngWriter::flush);
  png_set_IHDR(writer, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
               src.oneBit ? 1 : 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const auto perMetre = static_cast<png_uint_32>((dpi * 10000LL + 127) / 254);
  png_set_pHYs(writer, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  // Rows repeat: plain rows compress as well as filtered ones, and faster.
  png_set_filter(writer, PNG_FILTER_TYPE_BASE, src.oneBit ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
  png_write_info(writer, info);
  for (long long y = 0; y < layout.height; ++y) {
    if (y >= layout.barsTop && y < layout.barsTop + layout.barsHeight) {
      png_write_row(writer, src.barRow.data());
    } else if (src.caption && y >= src.caption->top) {
      packRow(src.caption->ink.data() + (y - src.caption->top) * layout.width, layout.width, src.oneBit, src.row);
      png_write_row(writer, src.row.data());
    } else {
      png_write_row(writer, src.blankRow.data());
    }
  }
  png_write_end(writer, info);
  png_destroy_write_struct(&writer, &info);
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
  const GlyphSet* glyphs = nullptr;
  if (layout.text) {
    glyphs = captionFont().glyphs(layout.fontPixels, caption, error);
    if (glyphs == nullptr) return false;
  }
  const bool oneBit = glyphs == nullptr || glyphs->mono;
  const auto width = static_cast<std::size_t>(layout.width);

  std::vector<unsigned char> barInk(width, 0);
  for (const encoder::Bar& bar : bars) {
    const long long from = layout.barsLeft + bar.x * style.module;
    std::fill_n(barInk.begin() + from, static_cast<long long>(bar.width) * style.module, 255);
  }
  const std::vector<unsigned char> blankInk(width, 0);
  CaptionRows captionRows;
  if (glyphs) drawCaption(caption, *glyphs, layout, captionRows);

  const std::size_t rowBytes = oneBit ? (width + 7) / 8 : width;
  std::vector<png_byte> blankRow(rowBytes), barRow(rowBytes);
  packRow(blankInk.data(), layout.width, oneBit, blankRow);
  packRow(barInk.data(), layout.width, oneBit, barRow);

  std::vector<png_byte> row(rowBytes);
  const RowSource rows{layout, oneBit, blankRow, barRow, glyphs ? &captionRows : nullptr, row};
  if (!writePng(rows, style.dpi, png)) {
    error = "the PNG could not be made";
    return false;
  }
  return true;
}

}  // namespace drawing
