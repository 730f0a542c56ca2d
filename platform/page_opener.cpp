/*
 * Hands valid addresses to the desktop and drops invalid ones silently.
 */
#include "platform/page_opener.h"

#include <QDesktopServices>

namespace platform {

void openPage(const QUrl& url) {
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace platform
