/*
 * Converts text both ways, one character per code.
 */
#include "platform/text_codec.h"

#include <QList>

namespace platform {

QString toQString(const std::string& codes) {
  return QString::fromLatin1(codes.data(), static_cast<qsizetype>(codes.size()));
}

std::string toCodes(const QString& text) {
  std::string codes;
  codes.reserve(static_cast<std::size_t>(text.size()));
  // toUcs4 joins surrogate pairs first, so an emoji gives one '?'.
  for (char32_t c : text.toUcs4()) codes += c <= 0xFF ? static_cast<char>(c) : '?';
  return codes;
}

}  // namespace platform
