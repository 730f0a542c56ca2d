// The cairo side of the pdf and eps formats, built as a module of its own.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cstdio>
#include <string>

#include "drawing/vector_page.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#ifndef EAN128_CAPTION_FONT
#define EAN128_CAPTION_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
#endif

namespace {

struct Stream {
  Ean128Write write;
  void* context;
};

cairo_status_t toCaller(void* closure, const unsigned char* data, unsigned int length) {
  const Stream* stream = static_cast<const Stream*>(closure);
  return stream->write(stream->context, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

int failed(cairo_status_t status, char* error, size_t errorSize) {
  std::snprintf(error, errorSize, "%s", cairo_status_to_string(status));
  return 1;
}

// Latin-1 to the UTF-8 cairo takes.
std::string utf8(const char* text, size_t length) {
  std::string out;
  for (size_t k = 0; k < length; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The caption's font file handed to cairo as a FreeType face: naming the
// font instead would have fontconfig read and parse its whole
// configuration, most of a label's time. Loaded once; nullptr when the
// file is missing, and the caption then asks fontconfig after all.
cairo_font_face_t* captionFace() {
  static cairo_font_face_t* face = nullptr;
  static bool tried = false;
  if (tried) return face;
  tried = true;
  FT_Library library = nullptr;
  FT_Face ftFace = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  if (FT_New_Face(library, EAN128_CAPTION_FONT, 0, &ftFace) != 0) {
    FT_Done_FreeType(library);
    return nullptr;
  }
  face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    face = nullptr;
  }
  // The face lives as long as the process: cairo may keep it cached.
  return face;
}

void setCaptionFont(cairo_t* cr) {
  if (cairo_font_face_t* face = captionFace()) {
    cairo_set_font_face(cr, face);
  } else {
    setCaptionFont(cr);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ean128_draw_vector_v1(const Ean128VectorPage* page,
                                                                           Ean128Write write, void* context,
                                                                           char* error, size_t errorSize) {
  Stream stream{write, context};
  const double w = page->width * page->pointsPerPixel;
  const double h = page->height * page->pointsPerPixel;
  cairo_surface_t* surface = nullptr;
  if (page->format == kEan128Pdf) {
    surface = cairo_pdf_surface_create_for_stream(toCaller, &stream, w, h);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ean128");
  } else {
    surface = cairo_ps_surface_create_for_stream(toCaller, &stream, w, h);
    cairo_ps_surface_set_eps(surface, 1);
  }
  cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return failed(status, error, errorSize);
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, page->pointsPerPixel, page->pointsPerPixel);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (size_t k = 0; k < page->rectCount; ++k) {
    const Ean128Rect& r = page->rects[k];
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_fill(cr);
  if (page->textLength > 0) {
    setCaptionFont(cr);
    cairo_set_font_size(cr, page->fontPixels);
    const std::string text = utf8(page->text, page->textLength);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, page->textCentre - (extents.x_advance / 2), page->textBaseline);
    cairo_show_text(cr, text.c_str());
  }
  cairo_show_page(cr);
  status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? 0 : failed(status, error, errorSize);
}
