#pragma once
// Drawing symbol strings in the "Code 128" font onto white pictures.

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/text_codec.h"

namespace testsupport {

inline constexpr int kQuietModules = 12;

// The font at `pixelsPerModule` pixels a module (one em is 32 modules).
inline QFont barcodeFontAt(int pixelsPerModule) {
  QFont font = platform::barcodeFont(12);
  font.setPixelSize(32 * pixelsPerModule);
  return font;
}

// `symbol` in one line, with a white quiet zone on both sides.
inline QImage renderSymbol(const std::string& symbol, int pixelsPerModule) {
  const QFont font = barcodeFontAt(pixelsPerModule);
  const QFontMetricsF metrics(font);
  const QString text = platform::toQString(symbol);
  const int quiet = kQuietModules * pixelsPerModule;
  const int width = static_cast<int>(metrics.horizontalAdvance(text)) + 2 * quiet;
  const int height = static_cast<int>(metrics.height());
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(quiet, metrics.ascent()), text);
  return picture;
}

// Widths of the alternating dark and light runs on row `y`, from the first
// dark pixel to the last; mid-grey counts as dark.
inline std::vector<int> runsOnRow(const QImage& picture, int y) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const uchar* line = grey.constScanLine(y);
  int first = 0;
  int last = grey.width() - 1;
  while (first <= last && line[first] >= 128) ++first;
  while (last >= first && line[last] >= 128) --last;
  std::vector<int> runs;
  for (int x = first; x <= last;) {
    const bool dark = line[x] < 128;
    int end = x;
    while (end <= last && (line[end] < 128) == dark) ++end;
    runs.push_back(end - x);
    x = end;
  }
  return runs;
}

}  // namespace testsupport
