#pragma once
// One input line turned into everything the outputs need.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/element_rules.h"
#include "cli/lint_mode.h"
#include "gs1/check.h"
#include "gs1/finding.h"
#include "reading/element_string.h"
#include "reading/label_result.h"

namespace cli {

// Which symbol a run writes: the window's, byte for byte, or the shortest
// that holds the same data (wider bars on the same label).
enum class SymbolLength { AsTheWindow, Shortest };

// The symbol of `data` as `length` says; empty where the encoder refuses it.
std::string encodeSymbol(const std::string& data, SymbolLength length);

// Which texts besides the data and the symbol a run needs.
struct LabelTexts {
  bool hri = true;
  bool caption = true;
};

// Element strings -> label: the catalogue's rules first, then GS1's as
// `lint` says. A key typed one digit short of its check digit is one of
// GS1's findings, unless `addCheckDigits` lets the catalogue complete it.
// Reuses its buffers from one input to the next, so a batch allocates little.
class LabelMaker {
 public:
  explicit LabelMaker(const catalogue::Catalogue& catalogue, LabelTexts texts = {}, LintMode lint = LintMode::Off,
                      bool addCheckDigits = false, SymbolLength length = SymbolLength::AsTheWindow);
  explicit LabelMaker(AiIndex index, LabelTexts texts = {}, LintMode lint = LintMode::Off, bool addCheckDigits = false,
                      SymbolLength length = SymbolLength::AsTheWindow);

  // False with a one-line `error` when the input is not valid.
  bool make(std::string_view text, reading::Label& label, std::string& error);

 private:
  AiIndex index_;
  LabelTexts texts_;
  LintMode lint_;
  bool addCheckDigits_;
  SymbolLength length_;
  std::vector<reading::TypedElement> typed_;
  std::vector<ElementString> elements_;
  std::vector<gs1::Finding> findings_;
  std::vector<unsigned char> checkDigitKnown_;  // the catalogue appended or verified it
  gs1::Checker checker_;
};

// Sorts GS1's `findings` for `label`: with Error, any that is not a warning
// refuses the input (false, `error` lists them); the others, and with Warn
// all of them, become the label's findings.
bool applyFindings(LintMode lint, std::vector<gs1::Finding>& findings, reading::Label& label, std::string& error);

// "CF3031" -> the bytes CF 30 31. Blanks may stand between byte pairs.
bool parseHex(std::string_view text, std::string& bytes, std::string& error);

// A raw data string given in hex, encoded as the window would or in the
// shortest symbol. Data the window's encoder cannot write as a symbol that
// reads back (a code outside the data set, a SHIFT with no character it can
// shift) is an error naming the first such byte, whichever symbol is asked
// for; `label.symbol` is then empty. Unless `lint` is Off, the data
// string is also split into element strings, checked by GS1's rules and
// written in `label.hri`; with `hri`, its element strings are kept too
// (and the HRI written without checks) when it splits.
bool labelFromHex(std::string_view text, reading::Label& label, std::string& error, LintMode lint = LintMode::Off,
                  bool hri = false, SymbolLength length = SymbolLength::AsTheWindow);

}  // namespace cli
