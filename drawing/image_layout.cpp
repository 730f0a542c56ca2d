/*
 * Places bars, quiet zones and caption in whole pixels and writes a symbol as SVG text. svgImage
 * gets the bars and the symbol's module count from encoder::barsOf, hands the count to
 * layoutImage, and prints rectangles at the positions that returns. The viewBox counts pixels
 * while width and height are in millimetres, so dpi changes the printed size but not the
 * coordinates.
 */
#include "drawing/image_layout.h"

#include <algorithm>
#include <cstdio>

#include "drawing/units.h"
#include "encoder/bar_walk.h"

namespace drawing {
namespace {

// Advance of one character of a monospaced font, in tenths of its size.
constexpr long long kAdvanceTenths = 6;

// Quotes pass through unchanged, so the result suits element content but not an attribute value.
void appendXmlText(std::string_view text, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

// "12", "12.25": whole pixels as they always were, fractions to 1/10000.
std::string pixels(double value) {
  char text[32];
  // The four decimals guarantee a point where the stripping of zeros stops: 100.0000 becomes
  // "100." and then "100", keeping its own zeros.
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

ImageLayout layoutImage(long long symbolModules, std::size_t captionChars, const ImageStyle& style) {
  ImageLayout layout;
  const long long module = style.module;
  const long long quiet = quietPixels(style);
  layout.width = symbolModules * module + 2 * quiet;
  layout.barsLeft = quiet;
  layout.barsTop = 2 * module;
  layout.barsHeight = style.height;
  long long bottom = layout.barsTop + layout.barsHeight;
  // Ruling out an empty caption here also keeps the division for `fits` from dividing by zero.
  layout.text = style.text && captionChars > 0;
  if (layout.text) {
    const long long wanted = 6 * module + 4;
    const long long fits = symbolModules * module * 10 / (kAdvanceTenths * static_cast<long long>(captionChars));
    // 40 characters under 123 modules of 2 pixels get 2460 / 240 = 10 pixels instead of the wanted
    // 16. The lower bound of 1 matters when `fits` comes out as 0.
    layout.fontPixels = static_cast<int>(std::clamp<long long>(std::min(wanted, fits), 1, wanted));
    // Four fifths of the font size go above the baseline and a quarter below, both rounded up: 13
    // and 4 pixels for size 16.
    layout.textBaseline = bottom + 2 * module + (layout.fontPixels * 4 + 4) / 5;
    bottom = layout.textBaseline + (layout.fontPixels + 3) / 4;
  }
  layout.height = bottom + 2 * module;
  return layout;
}

std::string svgImage(std::string_view symbol, std::string_view caption, const ImageStyle& style) {
  long long modules = 0;
  const std::vector<encoder::Bar> bars = encoder::barsOf(symbol, modules);
  const ImageLayout layout = layoutImage(modules, caption.size(), style);
  const std::string w = std::to_string(layout.width);
  const std::string h = std::to_string(layout.height);
  const std::string top = std::to_string(layout.barsTop);
  const std::string barHeight = std::to_string(layout.barsHeight);

  std::string out;
  out.reserve(200 + bars.size() * 48 + caption.size());
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         formatMm(static_cast<double>(layout.width) * kMmPerInch / style.dpi) + "mm\" height=\"" +
         formatMm(static_cast<double>(layout.height) * kMmPerInch / style.dpi) + "mm\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  out += "<g fill=\"#000000\">\n";
  const double bwr = style.barReduction;
  for (const encoder::Bar& bar : bars) {
    // Shifting by half the reduction and narrowing by all of it keeps the bar's centre: 2 pixels
    // at x 20 less 0.5 become 1.5 at 20.25.
    out += "<rect x=\"" + pixels(static_cast<double>(layout.barsLeft + bar.x * style.module) + bwr / 2) +
           "\" y=\"" + top + "\" width=\"" +
           pixels(static_cast<double>(static_cast<long long>(bar.width) * style.module) - bwr) + "\" height=\"" +
           barHeight + "\"/>\n";
  }
  out += "</g>\n";
  if (layout.text) {
    out += "<text x=\"" + std::to_string(layout.width / 2) + "\" y=\"" + std::to_string(layout.textBaseline) +
           "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" + std::to_string(layout.fontPixels) +
           "\" text-anchor=\"middle\" fill=\"#000000\" xml:space=\"preserve\">";
    appendXmlText(caption, out);
    out += "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace drawing
