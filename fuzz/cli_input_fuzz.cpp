// Any input line for the command, as element strings and as hex: an answer
// or an error, never both; what is accepted encodes to a symbol string.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/catalogue.h"
#include "cli/label.h"

namespace {

const catalogue::Catalogue& fixture() {
  static const catalogue::Catalogue c = [] {
    catalogue::Catalogue cat;
    cat.append({"00", "SSCC", 17, true, true, false});
    cat.append({"01", "GTIN", 13, true, true, false});
    cat.append({"10", "BATCH", 20, false, false, true});
    cat.append({"17", "EXPIRY", 6, true, false, false});
    cat.append({"21", "SERIAL", 20, false, false, true});
    cat.append({"422", "ORIGIN", 3, true, false, false});
    cat.append({"3103", "NET WEIGHT (kg) (3 dec.)", 6, true, false, false});
    return cat;
  }();
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  static cli::LabelMaker maker(fixture());
  cli::Label label;
  std::string error;
  if (maker.make(text, label, error)) {
    if (!error.empty() || label.symbol.size() < 4) std::abort();
    // The normalised text reads back to the same label.
    cli::Label again;
    std::string againError;
    if (!maker.make(label.hri, again, againError) || again.symbol != label.symbol) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  cli::Label hex;
  std::string hexError;
  const bool hexOk = cli::labelFromHex(text, hex, hexError);
  if (hexOk != hexError.empty() || hexOk != !hex.symbol.empty()) std::abort();
  return 0;
}
