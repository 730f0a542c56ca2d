// Any bytes as rows of the window's list (split at newlines): the symbol
// and its findings, each in French and English; and the bytes themselves as
// a reason, which the French table must answer or decline without trouble.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "composition/field_check.h"
#include "composition/finding_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  composition::FieldList list;
  std::size_t from = 0;
  while (from <= text.size() && list.rowCount() < 64) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    list.append(text.substr(from, end - from));
    from = end + 1;
  }
  const composition::Refreshed refreshed = composition::refreshAndCheck(list);
  for (const gs1::Finding& f : refreshed.findings) {
    const std::string shown = composition::bilingualFinding(f);
    // Every reason the checks give has its French.
    if (shown.find(" / ") == std::string::npos) std::abort();
  }
  (void)composition::frenchReason(text);
  return 0;
}
