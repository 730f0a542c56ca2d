#pragma once
// The window icon: a small bar code drawn from the encoder's bar patterns.

#include <QIcon>
#include <QImage>

namespace app {

// One picture of `size` x `size` pixels: black bars on white, one module a
// pixel, as many whole symbol characters as fit.
QImage barCodePicture(int size);

// The icon at 16 and 32 pixels.
QIcon barCodeIcon();

}  // namespace app
