/*
 * Reads symbol strings back: the constructor turns the options into the maker's settings, and
 * handle() then takes one input at a time, reusing label_ and warnings_.
 */
#include "cli/read_run.h"

#include "cli/json_lines.h"
#include "cli/text_formats.h"

namespace cli {
namespace {

// codesIn outranks latin1 when both are set.
reading::SymbolForm formOf(const Options& options) {
  if (options.codesIn) return reading::SymbolForm::Codes;
  return options.latin1 ? reading::SymbolForm::Latin1 : reading::SymbolForm::Utf8;
}

// Reads no deeper than the format needs: Text and Codes stop at the symbol.
reading::ReadDepth depthOf(Format format) {
  if (format == Format::Hri || format == Format::Json) return reading::ReadDepth::Elements;
  return format == Format::Hex ? reading::ReadDepth::DataString : reading::ReadDepth::Symbol;
}

}  // namespace

ReadRun::ReadRun(const Options& options)
    : format_(options.format),
      latin1_(options.latin1),
      lint_(options.lint),
      maker_(options.mode == Mode::Scan ? reading::ReadSource::Scan : reading::ReadSource::Symbol, formOf(options),
             depthOf(options.format), options.lint != LintMode::Off, options.gsText.value_or("")) {}

void ReadRun::handle(std::string_view input, std::string& out, std::string& problem) {
  problem.clear();
  warnings_.clear();
  if (!maker_.make(input, label_, problem)) {
    if (format_ == Format::Json) appendErrorJson(input, latin1_, problem, out);
    return;
  }
  // Most labels have no findings: nothing to sort.
  if (!label_.findings.empty()) {
    warnings_ = toldFindings(lint_, label_.findings);
    // Findings that count as errors do not end the call: the label is still passed on, with a flag
    // saying there is a problem.
    problem = findingErrors(lint_, label_.findings);
  }
  appendTextFormat(format_, latin1_, input, latin1_, label_, !problem.empty(), out);
}

}  // namespace cli
