#pragma once
// What one input became, encoded or read back: the one result every output
// format is written from.

#include <string>
#include <vector>

#include "gs1/element.h"
#include "gs1/finding.h"

namespace reading {

struct Label {
  std::string symbol;   // start .. stop; empty for scanner data
  std::string data;     // the data string, FNC1 as 207
  std::string hri;      // normalised human-readable text, values escaped
  std::string caption;  // the same as people read it under the bars; empty for raw data
  // The element strings of the data string, when the HRI is asked for; raw
  // data that does not split into them has none.
  std::vector<gs1::Element> elements;
  bool elementsKnown = false;
  // GS1's findings: when encoding, those that did not refuse the input;
  // when reading, all of them.
  std::vector<gs1::Finding> findings;
};

}  // namespace reading
