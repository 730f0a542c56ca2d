#include "reading/reading.h"

#include "gs1/check.h"
#include "gs1/data_string.h"
#include "reading/data_string.h"
#include "reading/scan_input.h"

namespace cli {
namespace {

std::string at(std::size_t position) { return "position " + std::to_string(position) + ": "; }

}  // namespace

ReadMaker::ReadMaker(ReadSource source, SymbolForm form, ReadDepth depth, bool checks)
    : source_(source),
      form_(form),
      gs1_(depth == ReadDepth::Elements),
      hex_(depth == ReadDepth::DataString),
      checks_(checks) {}

bool ReadMaker::make(std::string_view input, ReadLabel& label, std::string& error) {
  label.elements.clear();
  label.findings.clear();
  label.hri.clear();
  if (source_ == ReadSource::Scan) {
    label.symbol.clear();
    if (!dataStringOfScan(input, label.data, error)) return false;
  } else if (!readSymbol(input, label, error)) {
    return false;
  }
  return !gs1_ || readGs1(label, error);
}

bool ReadMaker::readSymbol(std::string_view input, ReadLabel& label, std::string& error) {
  if (!symbolCodesOf(input, form_, label.symbol, error)) return false;
  encoder::SymbolReading& reading = label.reading;
  if (!encoder::readSymbols(label.symbol, reading, error)) return false;
  if (gs1_) {
    error = encoder::gs1Fault(reading);
    if (!error.empty()) return false;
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
  if (!gs1::parseDataString(label.data, label.elements, label.findings)) {
    error = gs1::describeFindings(label.findings, false);
    if (error.empty()) error = "the data string does not split into element strings";
    return false;
  }
  if (checks_) checker_.check(label.elements, label.findings);
  else label.findings.clear();
  composeHri(label.elements, true, label.hri);
  return true;
}

}  // namespace cli
