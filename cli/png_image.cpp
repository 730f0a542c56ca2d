/*
 * Lays a symbol's bars and optional caption out on a white grey-scale image and encodes it as PNG
 * bytes. The layout is worked out in long long and checked against the limits before any pixel
 * memory is taken, so the later narrowing to int stays in range. A failure returns false with the
 * reason in error.
 */
#include "cli/png_image.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <vector>

#include "encoder/bar_walk.h"

namespace cli {

bool pngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, QByteArray& png,
              std::string& error) {
  long long modules = 0;
  // barsOf also sets modules, which the layout needs, so it must run first.
  const std::vector<encoder::Bar> bars = encoder::barsOf(symbol, modules);
  const ImageLayout layout = layoutImage(modules, caption.size(), style);
  // The sides are tested as well as the total: a 20000 x 6000 image passes the side limit, but its
  // 120,000,000 pixels are over the total.
  if (layout.width > kMaxPngSide || layout.height > kMaxPngSide || layout.width * layout.height > kMaxPngPixels) {
    error = "the image would be " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
            " pixels, more than a PNG may have here (" + std::to_string(kMaxPngSide) + " a side, " +
            std::to_string(kMaxPngPixels) + " in all)";
    return false;
  }
  QImage image(static_cast<int>(layout.width), static_cast<int>(layout.height), QImage::Format_Grayscale8);
  if (image.isNull()) {
    error = "not enough memory for the image";
    return false;
  }
  image.fill(Qt::white);
  // Written as the pHYs chunk: the label's true size.
  const int dotsPerMetre = static_cast<int>(std::lround(style.dotsPerMm * 1000));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  {
    // The inner block ends the painter before the image is encoded, since drawing must be finished
    // by then.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const encoder::Bar& bar : bars) {
      // Module units become pixels here: with a module of 3, a bar at x 11 and 2 wide starts 33
      // pixels right of barsLeft and is 6 wide.
      painter.fillRect(static_cast<int>(layout.barsLeft + bar.x * style.module), static_cast<int>(layout.barsTop),
                       bar.width * style.module, static_cast<int>(layout.barsHeight), Qt::black);
    }
    if (layout.text) {
      QFont font(QStringLiteral("DejaVu Sans Mono"));
      font.setStyleHint(QFont::Monospace);
      font.setPixelSize(layout.fontPixels);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      // Caption characters are 32..126: Latin-1 and ASCII agree.
      const QString text = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
      const int textTop = static_cast<int>(layout.barsTop + layout.barsHeight);
      const QRect box(0, textTop, static_cast<int>(layout.width), static_cast<int>(layout.height) - textTop);
      painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
    }
  }
  // The buffer writes straight into the caller's array; the refusals above leave that array
  // untouched.
  png.clear();
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) {
    error = "the PNG could not be made: " + writer.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace cli
