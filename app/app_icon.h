#pragma once
// The window icon: a small bar code drawn from the encoder's bar patterns.

#include <QIcon>
#include <QImage>

namespace app {

// One picture of `size` x `size` pixels: the bars of iconBars(size), black
// on white.
QImage barCodePicture(int size);

// The icon at 16 and 32 pixels.
QIcon barCodeIcon();

}  // namespace app
