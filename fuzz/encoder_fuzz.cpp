// Any bytes: the result is empty exactly when the data is empty or holds a
// code outside the data set; otherwise it is a well-formed symbol string that
// reads back to the data.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "encoder/ean128.h"
#include "tests/support/symbol_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  const std::string symbols = encoder::ean128(data);
  bool valid = !data.empty();
  for (unsigned char c : data) valid = valid && encoder::isDataCode(c);
  if (!valid) {
    if (!symbols.empty()) std::abort();
    return 0;
  }
  const auto decoded = testsupport::decodeSymbols(symbols);
  if (!decoded || *decoded != data) std::abort();
  if (symbols.size() > 2 * data.size() + 3) std::abort();
  return 0;
}
