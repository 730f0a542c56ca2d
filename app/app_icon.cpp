/*
 * Paints the black bars that iconBars lays out onto white squares and gathers two sizes into one
 * icon.
 */
#include "app/app_icon.h"

#include <QPainter>

#include "app/icon_layout.h"

namespace app {

QImage barCodePicture(int size) {
  QImage picture(size, size, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  // An outline pen would make each rectangle one pixel wider and taller.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const IconRect& bar : iconBars(size)) painter.drawRect(bar.x, bar.y, bar.width, bar.height);
  return picture;
}

QIcon barCodeIcon() {
  QIcon icon;
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(barCodePicture(size)));
  return icon;
}

}  // namespace app
