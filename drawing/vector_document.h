#pragma once
// PDF and EPS documents of labels at their true size, written by the
// program itself: filled rectangles and the caption's glyph outlines,
// nothing else, so no drawing library is loaded for them. Coordinates are
// pixels of 1/dpi inch, from the top left; bars sit on whole pixels.
//
// A PDF takes any number of pages, each holding any number of labels; its
// bytes come as they are made (endPage() and finish() append to `out`), so a
// batch of any length takes the memory of one page. An EPS is one page.
//
//   VectorDocument doc(VectorFormat::Pdf, 300);
//   doc.beginPage(width, height);
//   doc.addLabel(symbol, caption, style, left, top);
//   doc.endPage(out);
//   doc.finish(out);

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/image_layout.h"

namespace drawing {

enum class VectorFormat { Pdf, Eps };

class VectorDocument {
 public:
  VectorDocument(VectorFormat format, int dpi);

  void beginPage(double width, double height);
  // The label's layout (layoutImage) with its top left corner at (left, top):
  // a white ground, the bars narrowed by style.barReduction, the caption.
  void addLabel(std::string_view symbol, std::string_view caption, const ImageStyle& style, long long left,
                long long top);
  void endPage(std::string& out);
  // What follows the last page. A PDF needs at least one.
  void finish(std::string& out);

  long long pages() const { return static_cast<long long>(pageObjects_.size()); }

 private:
  void object(long long number, std::string& out);
  void glyphObject(int code, std::string& out);

  VectorFormat format_;
  double pointsPerPixel_;
  double width_ = 0, height_ = 0;  // the page open, in pixels
  std::string content_;            // its drawing
  std::array<long long, 95> glyphs_{};  // PDF: each used glyph's object; EPS: 1 once used
  long long written_ = 0;          // bytes so far: PDF's cross-reference table counts them
  std::size_t callStart_ = 0;      // where this call's bytes begin in its `out`
  std::vector<long long> offsets_;  // of each object, by number - 1
  std::vector<long long> pageObjects_;
};

// The layout of a label of `symbol`: its size in pixels.
ImageLayout labelLayout(std::string_view symbol, std::string_view caption, const ImageStyle& style);

// One label, whole: its document's bytes in `bytes`; false with `error`
// when its page would be larger than the format holds (page_limits.h).
bool vectorImage(VectorFormat format, std::string_view symbol, std::string_view caption, const ImageStyle& style,
                 std::string& bytes, std::string& error);

}  // namespace drawing
