/*
 * Looks an AI up for its predefined-length flag; unlisted gives false.
 */
#include "gs1/ai_table.h"

namespace gs1 {

bool isPredefinedLength(std::string_view ai) {
  const AiInfo* info = findAi(ai);
  return info != nullptr && info->predefinedLength;
}

}  // namespace gs1
