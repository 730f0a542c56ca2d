/*
 * Turns one input into a reading::Label with its data string and symbol, or into an error.
 * LabelMaker::make starts from typed element strings: it splits them, completes each by its
 * catalogue rules, joins them, applies lint and encodes. labelFromHex starts from raw bytes,
 * splits them only when lint or the HRI needs it, and tests them against the encoder's codes
 * itself. Both go through applyFindings and encodeSymbol, and both return false with the symbol
 * left empty.
 */
#include "cli/label.h"

#include "cli/symbol_text.h"
#include "encoder/ean128.h"
#include "encoder/shortest_symbol.h"
#include "gs1/charset.h"
#include "gs1/check.h"
#include "gs1/data_string.h"
#include "gs1/symbol_limits.h"
#include "reading/data_string.h"

namespace cli {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string encodeSymbol(const std::string& data, SymbolLength length) {
  return length == SymbolLength::Shortest ? encoder::shortestSymbol(data) : encoder::ean128(data);
}

LabelMaker::LabelMaker(const catalogue::Catalogue& catalogue, LabelTexts texts, LintMode lint, bool addCheckDigits,
                       SymbolLength length)
    : index_(catalogue), texts_(texts), lint_(lint), addCheckDigits_(addCheckDigits), length_(length) {}

LabelMaker::LabelMaker(AiIndex index, LabelTexts texts, LintMode lint, bool addCheckDigits, SymbolLength length)
    : index_(std::move(index)), texts_(texts), lint_(lint), addCheckDigits_(addCheckDigits), length_(length) {}

// Off drops the findings and accepts the input. Otherwise a non-empty text from findingErrors
// refuses it, with label.findings left empty. Accepted findings are moved into the label, so the
// caller must not read their texts in `findings` afterwards.
bool applyFindings(LintMode lint, std::vector<gs1::Finding>& findings, reading::Label& label, std::string& error) {
  label.findings.clear();
  if (lint == LintMode::Off || findings.empty()) return true;
  error = findingErrors(lint, findings);
  if (!error.empty()) return false;
  for (gs1::Finding& finding : findings) label.findings.push_back(std::move(finding));
  return true;
}

// The working vectors are members whose buffers serve the next call, so one maker cannot run two
// calls at once. After a false return, label.data, hri and elements may still be those of an
// earlier call.
bool LabelMaker::make(std::string_view text, reading::Label& label, std::string& error) {
  label.symbol.clear();
  label.findings.clear();
  if (!reading::splitElementStrings(text, typed_, error)) return false;
  // After the swap at the end, elements_ can hold an earlier label's elements; completeElement
  // overwrites the ai and value of each.
  elements_.resize(typed_.size());
  checkDigitKnown_.resize(typed_.size());
  findings_.clear();
  for (std::size_t k = 0; k < typed_.size(); ++k) {
    const ValueRules* entry = index_.find(typed_[k].ai);
    if (entry == nullptr) {
      const std::string& ai = typed_[k].ai;
      error = ai.size() <= reading::kShownAiDigits ? "(" + ai + "): AI " + ai + " is not in the catalogue"
                                          : "(" + reading::shownAi(ai) + "): this AI is not in the catalogue";
      return false;
    }
    if (!completeElement(typed_[k], *entry, elements_[k], error)) return false;
    checkDigitKnown_[k] = entry->checksum;
    // One character more than typed means completeElement appended a digit, as when 13 typed
    // characters became 14. Values typed with their digit skip the short-key tests.
    if (lint_ == LintMode::Off || elements_[k].value.size() != typed_[k].value.size() + 1) continue;
    // The catalogue appended a check digit: only the digits as typed show
    // a key one digit short. Its finding says the GTIN-13 reading too.
    if (!addCheckDigits_) {
      if (auto fault = gs1::shortKeyFault(typed_[k].ai, typed_[k].value)) {
        fault->reason += " (--add-check-digits)";
        findings_.push_back(std::move(*fault));
        continue;
      }
    }
    if (typed_[k].value.size() == 13) {
      if (auto hint = gs1::shortKeyWarning(typed_[k].ai, typed_[k].value)) findings_.push_back(std::move(*hint));
    }
  }
  gs1::composeDataString(elements_, label.data);
  if (lint_ != LintMode::Off) {
    checker_.check(elements_, findings_, checkDigitKnown_);
    if (auto tooLong = gs1::dataLengthFault(label.data)) findings_.push_back(std::move(*tooLong));
    if (!applyFindings(lint_, findings_, label, error)) return false;
  }
  label.symbol = encodeSymbol(label.data, length_);
  if (label.symbol.empty()) {  // cannot happen for checked values; never print a wrong symbol
    error = "the encoder refused the data string";
    return false;
  }
  if (texts_.caption) reading::composeHri(elements_, false, label.caption);
  // With hri off, label.hri and label.elements are left untouched; elementsKnown tells a reader
  // not to use them.
  label.elementsKnown = texts_.hri;
  if (texts_.hri) {
    reading::composeHri(elements_, true, label.hri);
    label.elements.swap(elements_);  // no copy; the maker gets the label's buffers back
  }
  return true;
}

// Blanks may stand between bytes but not inside one: "41 42" gives two bytes, while "4 1" fails at
// character 1. Positions in errors count from 1, blanks included. On failure, bytes keeps what was
// decoded before the fault.
bool parseHex(std::string_view text, std::string& bytes, std::string& error) {
  bytes.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    const int high = hexDigit(text[i]);
    if (high < 0) {
      error = "character " + std::to_string(i + 1) + " is not a hex digit: " +
              gs1::describeCharacter(static_cast<unsigned char>(text[i]));
      return false;
    }
    if (i + 1 == text.size() || isBlank(text[i + 1])) {
      error = "character " + std::to_string(i + 1) + ": a byte is written with two hex digits";
      return false;
    }
    const int low = hexDigit(text[i + 1]);
    if (low < 0) {
      error = "character " + std::to_string(i + 2) + " is not a hex digit: " +
              gs1::describeCharacter(static_cast<unsigned char>(text[i + 1]));
      return false;
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (bytes.empty()) {
    error = "the input is empty";
    return false;
  }
  return true;
}

bool labelFromHex(std::string_view text, reading::Label& label, std::string& error, LintMode lint, bool hri,
                  SymbolLength length) {
  label.symbol.clear();
  label.hri.clear();
  label.caption.clear();
  label.findings.clear();
  label.elements.clear();
  label.elementsKnown = false;
  if (!parseHex(text, label.data, error)) return false;
  if (lint != LintMode::Off || hri) {
    std::vector<gs1::Finding> findings;
    // Data that does not split is refused here only when lint takes its findings as errors; with
    // lint Off it goes on to the encoder without elements.
    const bool split = gs1::parseDataString(label.data, label.elements, findings);
    if (lint != LintMode::Off) {
      if (split) gs1::checkElements(label.elements, findings);
      if (auto tooLong = gs1::dataLengthFault(label.data)) findings.push_back(std::move(*tooLong));
      if (!applyFindings(lint, findings, label, error)) return false;
    }
    if (split) reading::composeHri(label.elements, true, label.hri);
    // A split made for lint alone is dropped again: the elements stay in the label only when the
    // HRI was asked for.
    label.elementsKnown = hri && split;
    if (!label.elementsKnown) label.elements.clear();
  }
  // Runs after lint, so when both would refuse the data, the GS1 finding is the error told.
  for (std::size_t k = 0; k < label.data.size(); ++k) {
    const auto c = static_cast<unsigned char>(label.data[k]);
    if (!encoder::isDataCode(c)) {
      std::string hex;
      appendHex(label.data.substr(k, 1), hex);
      error = "byte " + std::to_string(k + 1) + " (" + hex +
              ") is not a data code; the encoder accepts 20 to 7E, CB and CF";
      return false;
    }
  }
  // The window takes such a SHIFT as it is; the command writes only
  // symbols that read back, and accepts the same data for every format.
  const encoder::ShiftFault shift = encoder::findShiftFault(label.data);
  // Positions count from 1, so 0 means no fault.
  if (shift.position != 0) {
    error = "byte " + std::to_string(shift.position) + " (CB): " + shift.what + "; a SHIFT takes one character";
    return false;
  }
  label.symbol = encodeSymbol(label.data, length);
  if (!label.symbol.empty()) return true;
  error = "the encoder refused the data string";
  return false;
}

}  // namespace cli
