#pragma once
// One line of 8-bit codes laid out from a per-code advance table: where each
// character starts and which characters a stretch of the line holds, without
// measuring the line again. A full list's symbol has half a million codes;
// the boxes that show it lay out and paint only what is in view.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace composition {

// Horizontal units: 1/64 pixel, as font engines round advances.
using Width = std::int64_t;
inline constexpr Width kUnitsPerPixel = 64;

// Advance of each code 0..255.
using Advances = std::array<std::int32_t, 256>;

// Characters [first, last) of a line.
struct Span {
  std::size_t first = 0;
  std::size_t last = 0;
  bool operator==(const Span&) const = default;
};

class CodeLine {
 public:
  void setAdvances(const Advances& advances);
  const Advances& advances() const { return advances_; }

  void setCodes(std::string codes);
  const std::string& codes() const { return codes_; }
  std::size_t size() const { return codes_.size(); }
  Width width() const { return width_; }

  // Left edge of character `index`; width() for index size() and beyond.
  Width xOf(std::size_t index) const;
  // The character whose box holds x; 0 left of the line, size() right of it.
  std::size_t indexAt(Width x) const;
  // The caret position (0..size()) nearest to x.
  std::size_t boundaryNearest(Width x) const;
  // The characters that show, wholly or in part, between left and right.
  Span spanBetween(Width left, Width right) const;

 private:
  void index();

  // Every kChunk-th left edge is kept, so no lookup walks more than kChunk codes.
  static constexpr std::size_t kChunk = 256;
  std::string codes_;
  Advances advances_{};
  std::vector<Width> chunkStarts_;
  Width width_ = 0;
};

}  // namespace composition
