#include "app/app_icon.h"

#include <QPainter>

#include "encoder/bar_patterns.h"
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
  const int right = size - margin;
  int x = margin;
  for (unsigned char code : kIconCodes) {
    const int value = encoder::valueOfCode(code);
    if (x + encoder::moduleCount(value) > right) break;
    bool bar = true;
    for (char width : encoder::barPattern(value)) {
      const int modules = width - '0';
      if (bar) painter.drawRect(x, margin, modules, size - 2 * margin);
      x += modules;
      bar = !bar;
    }
  }
  return picture;
}

QIcon barCodeIcon() {
  QIcon icon;
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(barCodePicture(size)));
  return icon;
}

}  // namespace app
