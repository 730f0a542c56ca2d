#pragma once
// Where the icon's bars go at a given size: the start of a real symbol
// (Start B, "EAN", stop) walked from the encoder's bar patterns. The window's
// icon, the SVG icon and the PNG icons of the menus all draw this layout.
// Plain C++: the build-time icon generator uses it too.

#include <vector>

namespace app {

// A rectangle in pixels of a size x size picture, from its top left corner.
struct IconRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Black bars on white: a margin of size / 8 all round; each module a whole
// number of pixels, the largest that fits the whole symbol, or one pixel and
// as many whole characters as fit when even that is too wide; the bars
// centred across, as tall as the margins leave.
std::vector<IconRect> iconBars(int size);

}  // namespace app
