#pragma once
// One input of --read (a symbol string) or --scan (scanner data) turned into
// what the outputs need: the symbol, the data string, the element strings
// with GS1's findings, and the human-readable text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoder/symbol_reader.h"
#include "gs1/check.h"
#include "gs1/element.h"
#include "gs1/finding.h"
#include "reading/label_result.h"
#include "reading/symbol_input.h"

namespace reading {

// A read label: its data string has 203 before a character SHIFT puts in
// code set A; `reading` is the reader's own account of the symbol.
struct ReadLabel : Label {
  encoder::SymbolReading reading;
};

// Where an input comes from: a symbol string, or what a scanner sends.
enum class ReadSource { Symbol, Scan };

// How far an input is read: its symbol only, a data string that hex can
// show, or the element strings with GS1's findings and their text.
enum class ReadDepth { Symbol, DataString, Elements };

// Reuses its buffers from one input to the next, so a batch allocates little.
class ReadMaker {
 public:
  // `checks`: GS1's checks beyond splitting the data into element strings.
  // `gsText`: scanner data's own typed form of GS, if any.
  ReadMaker(ReadSource source, SymbolForm form, ReadDepth depth, bool checks = true, std::string gsText = {});

  // False with a one-line `error` when the input does not read: a broken
  // symbol string, one that is not GS1-128 where GS1 data is asked for, one
  // that no data string can say where hex is asked for, or data that does
  // not split into element strings. GS1's checks are left in `findings`.
  bool make(std::string_view input, ReadLabel& label, std::string& error);

 private:
  bool readSymbol(std::string_view input, ReadLabel& label, std::string& error);
  bool readGs1(ReadLabel& label, std::string& error);

  ReadSource source_;
  SymbolForm form_;
  bool gs1_;  // the format shows element strings
  bool hex_;
  bool checks_;
  std::string gsText_;
  std::optional<gs1::Finding> scanWarning_;
  std::string unshifted_;  // the data string as GS1 reads it: SHIFT is no data
  gs1::Checker checker_;  // remembers the pair rules of recent AI sequences
};

}  // namespace reading
