/*
 * Converts between code positions and horizontal offsets. Both setters end in index(), which
 * rebuilds the total width and a sparse list of left edges; the lookups start from a kept edge and
 * add advances from there, so edges, codes and table must change together.
 */
#include "composition/code_line.h"

#include <algorithm>

namespace composition {

void CodeLine::setAdvances(const Advances& advances) {
  advances_ = advances;
  index();
}

void CodeLine::setCodes(std::string codes) {
  codes_ = std::move(codes);
  index();
}

void CodeLine::index() {
  chunkStarts_.clear();
  chunkStarts_.reserve(codes_.size() / kChunk + 1);
  Width x = 0;
  const auto* code = reinterpret_cast<const unsigned char*>(codes_.data());
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    // The edge is kept before this code's advance is added, so entry 1 is the left edge of code
    // 256.
    if (i % kChunk == 0) chunkStarts_.push_back(x);
    x += advances_[code[i]];
  }
  width_ = x;
}

Width CodeLine::xOf(std::size_t index) const {
  // Also covers the empty line, for which no chunk start exists.
  if (index >= codes_.size()) return width_;
  Width x = chunkStarts_[index / kChunk];
  const auto* code = reinterpret_cast<const unsigned char*>(codes_.data());
  for (std::size_t i = index / kChunk * kChunk; i < index; ++i) x += advances_[code[i]];
  return x;
}

std::size_t CodeLine::indexAt(Width x) const {
  if (x < 0 || codes_.empty()) return 0;
  if (x >= width_) return codes_.size();
  // The last chunk that starts at or left of x.
  const auto chunk = std::upper_bound(chunkStarts_.begin(), chunkStarts_.end(), x) - chunkStarts_.begin() - 1;
  // The first start is 0 and x is not negative here, so chunk is at least 0.
  std::size_t i = static_cast<std::size_t>(chunk) * kChunk;
  Width left = chunkStarts_[static_cast<std::size_t>(chunk)];
  const auto* code = reinterpret_cast<const unsigned char*>(codes_.data());
  // Zero-width codes never hold x: the walk passes them.
  while (i < codes_.size() && left + advances_[code[i]] <= x) left += advances_[code[i++]];
  return i;
}

std::size_t CodeLine::boundaryNearest(Width x) const {
  const std::size_t i = indexAt(x);
  if (i >= codes_.size()) return codes_.size();
  const Width left = xOf(i);
  const Width right = left + advances_[static_cast<unsigned char>(codes_[i])];
  // A tie goes right: in a box from 10 to 20, x = 15 gives i + 1.
  return x - left < right - x ? i : i + 1;
}

Span CodeLine::spanBetween(Width left, Width right) const {
  if (right <= left || right <= 0 || left >= width_) return {};
  const std::size_t first = indexAt(left);
  // right is exclusive: with edges 0, 640 and 1280, the stretch 0 to 640 looks up 639 and gives
  // [0, 1).
  const std::size_t last = std::min(codes_.size(), indexAt(right - 1) + 1);
  return {first, std::max(first, last)};
}

}  // namespace composition
