// Any dialog texts: StateRefresh is idempotent and consistent, and the field
// string OK builds is the AI, the value, its digit and marker as the rules say.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "encoder/symbol_codes.h"
#include "gs1/check_digit.h"
#include "field_editor/editor_state.h"
#include "field_editor/field_assembly.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return 0;
  const std::string_view all(reinterpret_cast<const char*>(bytes) + 4, size - 4);
  // The first bytes choose the flags and where the three texts are cut.
  const bool fixed = bytes[0] & 1;
  const bool checkDigit = bytes[0] & 2;
  const int row = static_cast<int>(static_cast<std::int8_t>(bytes[1]));
  const std::size_t cut1 = std::min<std::size_t>(bytes[2], all.size());
  const std::size_t cut2 = std::min<std::size_t>(cut1 + bytes[3], all.size());
  const std::string_view ai = all.substr(0, cut1), length = all.substr(cut1, cut2 - cut1), value = all.substr(cut2);

  const field_editor::StateInputs in{row, ai, length, value, fixed};
  const auto state = field_editor::stateRefresh(in);
  const auto again = field_editor::stateRefresh(in);
  if (state.definitionEnabled != again.definitionEnabled || state.valueEnabled != again.valueEnabled ||
      state.valueMaximum != again.valueMaximum || state.okEnabled != again.okEnabled)
    std::abort();
  if (state.definitionEnabled != (value.empty() && row <= 0)) std::abort();
  if (state.valueEnabled != (!ai.empty() && !length.empty())) std::abort();
  if (state.valueMaximum.has_value() != state.valueEnabled) std::abort();
  if (state.valueMaximum && *state.valueMaximum < 0) std::abort();

  const std::string field = field_editor::fieldString({ai, length, value, !fixed, checkDigit});
  std::string expected = std::string(ai) + std::string(value);
  if (checkDigit) expected += gs1::checkDigit(value);
  if (field.compare(0, expected.size(), expected) != 0) std::abort();
  const std::size_t extra = field.size() - expected.size();
  if (extra > 1) std::abort();
  if (extra == 1 && (fixed || static_cast<unsigned char>(field.back()) != encoder::kFnc1)) std::abort();
  return 0;
}
