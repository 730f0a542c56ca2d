#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/text_codec.h"

namespace platform {

bool copyToClipboard(const std::string& codes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QString text = toQString(codes);
  clipboard->clear();
  clipboard->setText(text);
  // Qt reports no failure of its own; a clipboard that another program kept
  // reads back something else.
  const QMimeData* held = clipboard->mimeData();
  return held != nullptr && held->hasText() && held->text() == text;
}

void offerSelection(const std::string& codes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || !clipboard->supportsSelection()) return;
  clipboard->setText(toQString(codes), QClipboard::Selection);
}

}  // namespace platform
