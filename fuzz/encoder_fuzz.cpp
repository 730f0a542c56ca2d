// Any bytes: the result is empty exactly when the data is empty or holds a
// code outside the data set; otherwise it is a well-formed symbol string that
// reads back to the data, by the test oracle and, unless a SHIFT has nothing
// to shift, by the product's reader.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "encoder/ean128.h"
#include "encoder/symbol_reader.h"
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

  // 203 is SHIFT once written: it may take what follows it (a switch, FNC1,
  // the check character), and such a symbol does not read; findShiftFault
  // names each such data string. Every other symbol reads back exactly.
  encoder::SymbolReading reading;
  std::string error;
  const bool read = encoder::readSymbols(symbols, reading, error);
  if (encoder::findShiftFault(data).position == 0 && !read) std::abort();
  if (read && (reading.data != data || !reading.dataFault.empty())) std::abort();
  if (read && reading.fnc1First != (static_cast<unsigned char>(data[0]) == encoder::kFnc1)) std::abort();
  return 0;
}
