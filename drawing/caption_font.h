#pragma once
// The caption's glyphs: DejaVu Sans Mono rasterised by FreeType, each the
// first time a caption uses it at a pixel size, and kept for every later
// image of that size. Sizes of at least
// kMonoFromPixels are drawn in black and white (hinted for it), smaller ones
// with grey edges, where black and white strokes would fall apart.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drawing {

inline constexpr int kMonoFromPixels = 10;

struct Glyph {
  int left = 0;  // from the pen position to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  std::vector<unsigned char> coverage;  // rows x width, 0 (none) to 255 (ink)
};

struct GlyphSet {
  bool mono = false;  // coverage is only 0 or 255
  int advance = 0;    // pixels from one character to the next
  std::array<Glyph, 95> glyphs;  // codes 32..126
  std::array<bool, 95> ready{};  // rasterised
};

class CaptionFont {
 public:
  CaptionFont();
  ~CaptionFont();
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  // The glyphs of that size, those of `text` among them ready; nullptr
  // with `error` when the font cannot be loaded.
  const GlyphSet* glyphs(int pixels, std::string_view text, std::string& error);

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  std::map<int, GlyphSet> sizes_;
  int facePixels_ = 0;  // the size the face is set to
};

}  // namespace drawing
