#pragma once
// One symbol string found in a document, and what reading it back says.

#include <string>
#include <string_view>
#include <vector>

#include "reading/reading.h"

namespace document_check {

struct SymbolCheck {
  std::string place;   // "paragraph 3", "page 2"
  std::string before;  // the text before it, for a person to find it (UTF-8)
  std::string text;    // the run as the document holds it (UTF-8)
  std::string hri;     // when it reads as GS1-128
  std::string scanned;  // what a scanner sends for it, when it reads
  std::vector<std::string> problems;
  std::vector<std::string> warnings;  // GS1's and pair kerning: told, not unclean
};

// Reads the text of runs in the "Code 128" font as symbol strings. Reuses
// its buffers from one run to the next.
class SymbolJudge {
 public:
  // What GS1's findings do: refuse the symbol (errors), are only told
  // (warnings), or are not looked for (off), as --lint says.
  enum class Gs1Findings { Errors, Warnings, Off };
  explicit SymbolJudge(Gs1Findings gs1);

  // Judges `text` into `check` (its place and layout findings untouched):
  // characters that are no symbol character, with what they probably were;
  // a symbol string that does not read (no start or stop, a broken check
  // character); two symbols in one run; GS1's findings as --lint says.
  void judge(std::u32string_view text, SymbolCheck& check);

 private:
  // False with `error` when `codes` does not read; the HRI in `hri`.
  bool read(std::string_view codes, std::string& hri, std::string& error, std::vector<std::string>& warnings);

  Gs1Findings gs1_;
  reading::ReadMaker maker_;
  reading::ReadLabel label_;
};

}  // namespace document_check
