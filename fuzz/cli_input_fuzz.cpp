// Any input line for the command, as element strings and as hex: an answer
// or an error, never both; what is accepted encodes to a symbol string.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/catalogue.h"
#include "cli/label.h"
#include "tests/cli/fixture_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  static const catalogue::Catalogue catalogue = clitest::fixtureCatalogue();
  static cli::LabelMaker maker(catalogue);
  cli::Label label;
  std::string error;
  if (maker.make(text, label, error)) {
    if (!error.empty() || label.symbol.size() < 4) std::abort();
    // The normalised text reads back to the same label; not for (98), a
    // variable entry with a check digit, whose given digit can't be told
    // from a missing one.
    cli::Label again;
    std::string againError;
    if (label.hri.find("(98)") == std::string::npos &&
        (!maker.make(label.hri, again, againError) || again.symbol != label.symbol))
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  cli::Label hex;
  std::string hexError;
  const bool hexOk = cli::labelFromHex(text, hex, hexError);
  if (hexOk != hexError.empty() || hexOk != !hex.symbol.empty()) std::abort();
  return 0;
}
