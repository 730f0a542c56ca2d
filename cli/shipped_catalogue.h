#pragma once
// The shipped ais.txt, built into the command: a run whose catalogue is that
// file takes its rules from here instead of reading and parsing the file,
// and the display rows the command never shows are not built.

#include <filesystem>
#include <span>
#include <string_view>

#include "cli/element_rules.h"
#include "gs1/ai_slot.h"

namespace cli {

// True when `path` is a regular file holding exactly the shipped bytes.
bool isShippedCatalogue(const std::filesystem::path& path);

// The index of the shipped catalogue, the same as AiIndex of that file read.
AiIndex shippedAiIndex();

namespace shipped {
// Generated at build time from data/ais.txt.
extern const ValueRules kSlots[gs1::kAiSlots];
std::span<const NamedRules> others();
extern const std::string_view kBytes;
}  // namespace shipped

}  // namespace cli
