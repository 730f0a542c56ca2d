#pragma once
// One input line turned into everything the outputs need.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/element_rules.h"
#include "cli/element_string.h"

namespace cli {

struct Label {
  std::string data;     // what the encoder was given
  std::string symbol;   // what it returned: start .. stop
  std::string hri;      // normalised human-readable text, values escaped
  std::string caption;  // the same as people read it under the bars; empty for raw data
};

// Which texts besides the data and the symbol a run needs.
struct LabelTexts {
  bool hri = true;
  bool caption = true;
};

// Element strings -> label, with the catalogue's rules. Reuses its buffers
// from one input to the next, so a batch allocates little.
class LabelMaker {
 public:
  explicit LabelMaker(const catalogue::Catalogue& catalogue, LabelTexts texts = {});

  // False with a one-line `error` when the input is not valid.
  bool make(std::string_view text, Label& label, std::string& error);

 private:
  AiIndex index_;
  LabelTexts texts_;
  std::vector<TypedElement> typed_;
  std::vector<ElementString> elements_;
};

// "CF3031" -> the bytes CF 30 31. Blanks may stand between byte pairs.
bool parseHex(std::string_view text, std::string& bytes, std::string& error);

// A raw data string given in hex, encoded exactly as the window would. An
// encoder that refuses the data (empty result) is an error naming the first
// refused byte; `label.symbol` is then empty.
bool labelFromHex(std::string_view text, Label& label, std::string& error);

}  // namespace cli
