// Any bytes: the shortest symbol is empty exactly when no symbol can hold
// the data (empty, a code outside the data set, a SHIFT with no character
// after it); otherwise it reads back to the data without a fault and is
// never longer than ean128's symbol where that one reads back too (ean128
// may write SHIFT before a change of set, which no reader takes).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "encoder/ean128.h"
#include "encoder/shortest_symbol.h"
#include "encoder/symbol_codes.h"
#include "encoder/symbol_reader.h"

namespace {

bool encodable(const std::string& data) {
  if (data.empty()) return false;
  for (std::size_t k = 0; k < data.size(); ++k) {
    const auto c = static_cast<unsigned char>(data[k]);
    if (!encoder::isDataCode(c)) return false;
    if (c == encoder::kShift) {
      if (k + 1 == data.size()) return false;
      const auto next = static_cast<unsigned char>(data[k + 1]);
      if (next < 32 || next > 126) return false;
      ++k;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  const std::string symbols = encoder::shortestSymbol(data);
  if (!encodable(data)) {
    if (!symbols.empty()) std::abort();
    return 0;
  }
  if (symbols.empty()) std::abort();
  encoder::SymbolReading reading;
  std::string error;
  if (!encoder::readSymbols(symbols, reading, error)) std::abort();
  if (!reading.dataFault.empty() || reading.data != data) std::abort();
  if (reading.fnc1First != (static_cast<unsigned char>(data[0]) == encoder::kFnc1)) std::abort();
  const std::string window = encoder::ean128(data);
  if (symbols.size() > window.size() && encoder::readSymbols(window, reading, error) && reading.data == data)
    std::abort();
  return 0;
}
