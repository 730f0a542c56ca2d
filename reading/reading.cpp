#include "reading/reading.h"

#include "gs1/check.h"
#include "gs1/data_string.h"
#include "reading/data_string.h"
#include "reading/scan_input.h"

namespace reading {
namespace {

std::string at(std::size_t position) { return "position " + std::to_string(position) + ": "; }

constexpr char kShift = static_cast<char>(203);

// SHIFT in code set B reads one character in code set A, which the data
// string writes as 203 and the code set B character of the same value:
// itself for codes 32..95, a control character for the rest.
bool unshift(std::string_view data, std::string& out, std::string& error) {
  out.clear();
  for (std::size_t k = 0; k < data.size(); ++k) {
    if (data[k] != kShift) {
      out += data[k];
      continue;
    }
    const auto next = k + 1 < data.size() ? static_cast<unsigned char>(data[k + 1]) : 0;
    if (next < 32 || next > 95) {
      error = "a control character, read through SHIFT, has no place in GS1-128";
      return false;
    }
    out += static_cast<char>(next);
    ++k;
  }
  return true;
}

}  // namespace

ReadMaker::ReadMaker(ReadSource source, SymbolForm form, ReadDepth depth, bool checks, std::string gsText)
    : source_(source),
      form_(form),
      gs1_(depth == ReadDepth::Elements),
      hex_(depth == ReadDepth::DataString),
      checks_(checks),
      gsText_(std::move(gsText)) {}

bool ReadMaker::make(std::string_view input, ReadLabel& label, std::string& error) {
  label.elementsKnown = false;
  label.findings.clear();
  label.hri.clear();
  bool read = false;
  if (source_ == ReadSource::Scan) {
    label.symbol.clear();
    read = dataStringOfScan(input, gsText_, label.data, scanWarning_, error);
  } else {
    read = readSymbol(input, label, error);
  }
  // The elements of the last label are written over by the next, which
  // keeps their strings' buffers; a label with none has none.
  if (read && gs1_) return readGs1(label, error);
  label.elements.clear();
  return read;
}

bool ReadMaker::readSymbol(std::string_view input, ReadLabel& label, std::string& error) {
  if (!symbolCodesOf(input, form_, label.symbol, error)) return false;
  encoder::SymbolReading& reading = label.reading;
  if (!encoder::readSymbols(label.symbol, reading, error)) return false;
  if (gs1_) {
    if (!reading.fnc1First) {
      error = encoder::gs1Fault(reading);
      return false;
    }
    if (!reading.dataFault.empty()) {
      error = at(reading.dataFaultPosition) + reading.dataFault + " has no place in GS1-128";
      return false;
    }
  }
  if (hex_ && !reading.dataFault.empty()) {
    error = at(reading.dataFaultPosition) + reading.dataFault +
            " cannot be written in a data string; --format codes shows the symbol";
    return false;
  }
  label.data.swap(reading.data);  // no copy; the reading gets a buffer back
  return true;
}

bool ReadMaker::readGs1(ReadLabel& label, std::string& error) {
  std::string_view data = label.data;
  if (data.find(kShift) != std::string_view::npos) {
    if (!unshift(data, unshifted_, error)) return false;
    data = unshifted_;
  }
  if (!gs1::parseDataString(data, label.elements, label.findings)) {
    error = gs1::describeFindings(label.findings, false);
    if (error.empty()) error = "the data string does not split into element strings";
    return false;
  }
  if (checks_) checker_.check(label.elements, label.findings);
  else label.findings.clear();
  if (source_ == ReadSource::Scan && scanWarning_) label.findings.push_back(std::move(*scanWarning_));
  composeHri(label.elements, true, label.hri);
  label.elementsKnown = true;
  return true;
}

}  // namespace reading
