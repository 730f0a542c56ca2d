/*
 * Builds the ordered list of candidate paths for a module without checking that they exist, so the
 * caller has to try them in turn.
 */
#include "drawing/module_places.h"

#include <cstdlib>

#include "platform/program_dir.h"

#ifndef EAN128_MODULE_DIR
#define EAN128_MODULE_DIR "../lib/code-ean128/modules"
#endif
#ifndef EAN128_MODULE_FULL_DIR
#define EAN128_MODULE_FULL_DIR "/usr/local/lib/code-ean128/modules"
#endif

namespace drawing {

std::vector<std::filesystem::path> modulePlaces(std::string_view name) {
  std::vector<std::filesystem::path> places;
  const char* override = std::getenv("EAN128_MODULE_PATH");
  // An empty variable counts as unset; joined with `name`, it would give a path relative to the
  // working directory.
  if (override != nullptr && *override != '\0') places.push_back(std::filesystem::path(override) / name);
  const std::filesystem::path program = platform::programDirectory();
  if (!program.empty()) {
    places.push_back(program / name);
    places.push_back(program / EAN128_MODULE_DIR / name);
  }
  places.push_back(std::filesystem::path(EAN128_MODULE_FULL_DIR) / name);
  return places;
}

}  // namespace drawing
