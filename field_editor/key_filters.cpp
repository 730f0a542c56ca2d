/*
 * Pasted text passes through the same filter as typed keys, once its control characters are
 * dropped.
 */
#include "field_editor/key_filters.h"

namespace field_editor {
namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

bool digitFilter(char32_t typed) { return isDigit(typed) || typed == kBackspace; }

bool valueFilter(char32_t typed, bool digitsOnly) {
  if (digitsOnly) return digitFilter(typed);
  // Backspace (8) passes here, as do the other control codes; keptOfInserted has to drop those
  // itself.
  return typed <= 0xFF;
}

std::u32string keptOfInserted(std::u32string_view inserted, bool digitsOnly) {
  std::u32string kept;
  kept.reserve(inserted.size());
  for (char32_t c : inserted)
    if (!isControl(c) && valueFilter(c, digitsOnly)) kept += c;
  return kept;
}

}  // namespace field_editor
