#include "cli/read_run.h"

#include "cli/json_lines.h"
#include "cli/symbol_text.h"

namespace cli {
namespace {

SymbolForm formOf(const Options& options) {
  if (options.codesIn) return SymbolForm::Codes;
  return options.latin1 ? SymbolForm::Latin1 : SymbolForm::Utf8;
}

ReadDepth depthOf(Format format) {
  if (format == Format::Hri || format == Format::Json) return ReadDepth::Elements;
  return format == Format::Hex ? ReadDepth::DataString : ReadDepth::Symbol;
}

}  // namespace

ReadRun::ReadRun(const Options& options)
    : format_(options.format),
      latin1_(options.latin1),
      lint_(options.lint),
      maker_(options.mode == Mode::Scan ? ReadSource::Scan : ReadSource::Symbol, formOf(options),
             depthOf(options.format), options.lint != LintMode::Off, options.gsText.value_or("")) {}

void ReadRun::handle(std::string_view input, std::string& out, std::string& problem) {
  problem.clear();
  warnings_.clear();
  if (!maker_.make(input, label_, problem)) {
    if (format_ == Format::Json) appendErrorJson(input, latin1_, problem, out);
    return;
  }
  for (const gs1::Finding& finding : label_.findings) {
    if (lint_ == LintMode::Warn || finding.warning) warnings_.push_back(finding);
  }
  if (lint_ == LintMode::Error) problem = gs1::describeFindings(label_.findings, false);
  switch (format_) {
    case Format::Json: appendReadJson(input, latin1_, label_, out); return;
    case Format::Hri:
      if (problem.empty()) out += label_.hri;
      return;
    case Format::Hex: appendHex(label_.data, out); return;
    case Format::Codes: appendCodes(label_.symbol, out); return;
    case Format::Text:
      if (latin1_) out += label_.symbol;
      else appendUtf8(label_.symbol, out);
      return;
    case Format::Svg:
    case Format::Png:
    case Format::Pdf:
    case Format::Eps:
    case Format::Zpl: return;  // refused by the options
  }
}

}  // namespace cli
