#include "app/app_icon.h"

#include <QPainter>

#include <string_view>

#include "encoder/bar_patterns.h"
#include "encoder/bar_walk.h"
#include "encoder/symbol_codes.h"

namespace app {
namespace {

// Start B, "E", "A", "N", then the stop: the start of a real symbol.
constexpr unsigned char kIconCodes[] = {encoder::kStartB, 'E', 'A', 'N', encoder::kStop};

}  // namespace

QImage barCodePicture(int size) {
  QImage picture(size, size, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const int margin = size / 8;
  // Whole characters only, as many as fit between the margins.
  std::string_view codes(reinterpret_cast<const char*>(kIconCodes), sizeof kIconCodes);
  long long room = size - 2 * margin;
  std::size_t fitting = 0;
  while (fitting < codes.size()) {
    room -= encoder::moduleCount(encoder::valueOfCode(kIconCodes[fitting]));
    if (room < 0) break;
    ++fitting;
  }
  long long modules = 0;
  for (const encoder::Bar& bar : encoder::barsOf(codes.substr(0, fitting), modules)) {
    painter.drawRect(margin + static_cast<int>(bar.x), margin, bar.width, size - 2 * margin);
  }
  return picture;
}

QIcon barCodeIcon() {
  QIcon icon;
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(barCodePicture(size)));
  return icon;
}

}  // namespace app
