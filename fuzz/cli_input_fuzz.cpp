// Any input line for the command, as element strings and as hex: an answer
// or an error, never both; accepted hex reads back through the reader. What is accepted is checked on the symbol itself,
// decoded by the tests' own decoder: FNC1 first and after each element string
// that is not of predefined length (except the last), check digits right.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/label.h"
#include "encoder/symbol_codes.h"
#include "encoder/symbol_reader.h"
#include "reading/element_string.h"
#include "tests/cli/fixture_catalogue.h"
#include "tests/support/symbol_decoder.h"

namespace {

// Length of AI and value together for the AIs of predefined length, by the
// AI's first two digits; 0 for the others.
std::size_t predefinedLength(std::string_view ai) {
  struct Row {
    std::string_view prefix;
    std::size_t length;
  };
  static constexpr Row kRows[] = {
      {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8},  {"12", 8},  {"13", 8},
      {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},  {"18", 8},  {"19", 8},  {"20", 4},  {"31", 10},
      {"32", 10}, {"33", 10}, {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16},
  };
  for (const Row& row : kRows) {
    if (ai.substr(0, 2) == row.prefix) return row.length;
  }
  return 0;
}

bool checkDigitRight(std::string_view value) {
  if (value.empty()) return false;
  int sum = 0;
  int weight = 3;
  for (std::size_t k = value.size() - 1; k-- > 0;) {
    sum += (value[k] - '0') * weight;
    weight = 4 - weight;
  }
  return value.back() - '0' == (10 - sum % 10) % 10;
}

// The symbol read back must be exactly the data the HRI stands for.
void checkSymbol(const catalogue::Catalogue& catalogue, const std::string& typed, const reading::Label& label) {
  const auto decoded = testsupport::decodeSymbols(label.symbol);
  if (!decoded) std::abort();
  std::vector<reading::TypedElement> elements, input;
  std::string error;
  if (!reading::splitElementStrings(label.hri, elements, error) || elements.empty()) std::abort();
  if (!reading::splitElementStrings(typed, input, error) || input.size() != elements.size()) std::abort();
  const char fnc1 = static_cast<char>(encoder::kFnc1);
  std::string expected(1, fnc1);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    const reading::TypedElement& e = elements[k];
    if (e.ai != input[k].ai || e.value.compare(0, input[k].value.size(), input[k].value) != 0) std::abort();
    expected += e.ai + e.value;
    const bool predefined = predefinedLength(e.ai) == e.ai.size() + e.value.size();
    if (k + 1 < elements.size() && !predefined) expected += fnc1;
    for (const catalogue::APpId& entry : catalogue.entries()) {
      if (entry.id != e.ai) continue;
      if (entry.checksum && !checkDigitRight(e.value)) std::abort();
      break;  // the first entry of an AI is the one used
    }
  }
  if (*decoded != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  static const catalogue::Catalogue catalogue = clitest::fixtureCatalogue();
  static cli::LabelMaker maker(catalogue);
  // GS1's checks as well: they refuse more, and what they pass is checked
  // the same way.
  static cli::LabelMaker strict(catalogue, {}, cli::LintMode::Error);
  reading::Label label;
  std::string error;
  if (strict.make(text, label, error)) {
    if (!error.empty()) std::abort();
    checkSymbol(catalogue, text, label);
  } else if (error.empty()) {
    std::abort();
  }
  error.clear();
  if (maker.make(text, label, error)) {
    if (!error.empty()) std::abort();
    checkSymbol(catalogue, text, label);
    // The normalised text reads back to the same label; not for (98), a
    // variable entry with a check digit, whose given digit can't be told
    // from a missing one.
    reading::Label again;
    std::string againError;
    if (label.hri.find("(98)") == std::string::npos &&
        (!maker.make(label.hri, again, againError) || again.symbol != label.symbol))
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  reading::Label hex;
  std::string hexError;
  const bool hexOk = cli::labelFromHex(text, hex, hexError);
  if (hexOk != hexError.empty() || hexOk != !hex.symbol.empty()) std::abort();
  if (hexOk && testsupport::decodeSymbols(hex.symbol) != hex.data) std::abort();
  // What the command accepts, SHIFT included, the reader gives back.
  if (hexOk) {
    encoder::SymbolReading reading;
    std::string readError;
    if (!encoder::readSymbols(hex.symbol, reading, readError) || reading.data != hex.data) std::abort();
  }
  return 0;
}
