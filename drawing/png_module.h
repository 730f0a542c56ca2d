#pragma once
// The PNG writer lives in a module of its own, ean128-png.so, loaded the
// first time an image is asked for: zlib then costs nothing to the runs
// that write text, which are most runs and the ones scripts
// start once per label.

#include <cstddef>

extern "C" {

// What the command passes across: plain C, so that neither side depends on
// the other's C++ library; every field of ImageStyle crosses here (quiet is
// -1 when not set). `append` adds bytes to `png` or to `error`.
struct Ean128PngCall {
  const char* symbol;
  std::size_t symbolSize;
  const char* caption;
  std::size_t captionSize;
  int module;
  int height;
  int quiet;
  int text;
  int dpi;
  void (*append)(void* to, const char* bytes, std::size_t size);
  void* png;
  void* error;
};

// 1 with the file's bytes appended to png, 0 with a message appended to error.
typedef int (*Ean128PngImage)(const Ean128PngCall* call);
inline constexpr const char* kEan128PngImageSymbol = "ean128_png_image";
}
