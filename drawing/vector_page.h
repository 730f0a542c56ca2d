#pragma once
// What ean128 hands its vector module: a page of filled rectangles and one
// line of text, in pixels. Plain C types only: the module is loaded with
// dlopen, so that the text formats never load cairo and its libraries.

#include <stddef.h>

extern "C" {

enum Ean128VectorFormat { kEan128Pdf = 1, kEan128Eps = 2 };

struct Ean128Rect {
  double x, y, width, height;
};

struct Ean128VectorPage {
  int format;              // Ean128VectorFormat
  double width, height;    // pixels
  double pointsPerPixel;   // the pixels' true size
  const Ean128Rect* rects;
  size_t rectCount;
  const char* text;        // Latin-1, may be empty
  size_t textLength;
  double textCentre, textBaseline, fontPixels;
};

// Receives the file's bytes as they are made; returns 0 to stop.
typedef int (*Ean128Write)(void* context, const unsigned char* data, size_t length);

// 0 on success; otherwise `error` holds why.
typedef int (*Ean128DrawVector)(const Ean128VectorPage* page, Ean128Write write, void* context, char* error,
                                size_t errorSize);

}

// The module's one entry point; its name carries the layout's version.
#define EAN128_DRAW_VECTOR "ean128_draw_vector_v1"
