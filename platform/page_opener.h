#pragma once
// Opening a web page in the user's default browser.

#include <QUrl>
#include <functional>

namespace platform {

// Hands `url` to the desktop's handler for its scheme; no shell is involved.
// Whether it opened is not reported: the caller goes on either way.
void openPage(const QUrl& url);

// What the window calls to open a page; tests put their own in.
using PageOpener = std::function<void(const QUrl& url)>;

}  // namespace platform
