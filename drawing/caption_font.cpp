#include "drawing/caption_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#ifndef EAN128_CAPTION_FONT
#define EAN128_CAPTION_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
#endif

namespace drawing {

struct CaptionFont::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string error;
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

CaptionFont::CaptionFont() = default;
CaptionFont::~CaptionFont() = default;

namespace {

void copyBitmap(const FT_Bitmap& bitmap, Glyph& glyph) {
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const unsigned char ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                    ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                    : row[x];
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = ink;
    }
  }
}

}  // namespace

const GlyphSet* CaptionFont::glyphs(int pixels, std::string_view text, std::string& error) {
  if (!library_) {
    library_ = std::make_unique<Library>();
    if (FT_Init_FreeType(&library_->library) != 0) {
      library_->error = "the caption's font renderer could not start";
    } else if (FT_New_Face(library_->library, EAN128_CAPTION_FONT, 0, &library_->face) != 0) {
      library_->error = std::string("cannot load the caption's font ") + EAN128_CAPTION_FONT +
                        " (fonts-dejavu-core; or --no-text)";
    }
  }
  if (!library_->error.empty()) {
    error = library_->error;
    return nullptr;
  }
  FT_Face face = library_->face;
  const auto setSize = [&] {
    if (facePixels_ == pixels) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
      error = "the caption's font has no size of " + std::to_string(pixels) + " pixels";
      return false;
    }
    facePixels_ = pixels;
    return true;
  };
  auto found = sizes_.find(pixels);
  if (found == sizes_.end()) {
    if (!setSize()) return nullptr;
    GlyphSet set;
    set.mono = pixels >= kMonoFromPixels;
    // A monospaced font: every character advances as far as M.
    if (FT_Load_Char(face, 'M', set.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT) == 0) {
      set.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    found = sizes_.emplace(pixels, std::move(set)).first;
  }
  GlyphSet& set = found->second;
  const FT_Int32 load = set.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT;
  const FT_Render_Mode render = set.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  for (const char c : text) {
    const int code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126 || set.ready[static_cast<std::size_t>(code - 32)]) continue;
    if (!setSize()) return nullptr;
    set.ready[static_cast<std::size_t>(code - 32)] = true;
    Glyph& glyph = set.glyphs[static_cast<std::size_t>(code - 32)];
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), load) != 0) continue;
    if (FT_Render_Glyph(face->glyph, render) != 0) continue;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    copyBitmap(face->glyph->bitmap, glyph);
  }
  return &set;
}

}  // namespace drawing
