#pragma once
// The one conversion between the program's 8-bit codes and Qt's strings.
// Codes are Latin-1: code n is the character U+00nn, so codes 200..211 are
// the same letters (È..Ó) as under Windows-1252.

#include <QString>
#include <string>

namespace platform {

// Each code becomes the character of the same number.
QString toQString(const std::string& codes);

// Each character up to U+00FF becomes its code. Anything beyond Latin-1 has
// no code and becomes '?' (one per character, surrogate pairs included), as a
// Windows ANSI conversion does with its default character.
std::string toCodes(const QString& text);

}  // namespace platform
