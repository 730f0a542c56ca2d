/*
 * Checks the documents of options.inputs in turn, writes a report of each to the output and turns
 * the outcome into an exit status. One SymbolJudge, set from the lint mode, serves all the files.
 * Messages go to stderr through complain, apart from the reports.
 */
#include "cli/check_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "output_files/output_file.h"
#include "cli/run.h"
#include "document_check/check_report.h"
#include "document_check/file_check.h"

namespace cli {
namespace {

void complain(const std::string& text) {
  const std::string line = "ean128: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

int runCheck(const Options& options, const output_files::StandardStreams& streams) {
  // No output option and "-" both mean standard output; a named file can still be written when
  // that stream is closed.
  if (streams.outputClosed && (!options.output || *options.output == "-")) {
    complain(std::string("cannot write to standard output: ") + std::strerror(EBADF));
    return kExitInvalidInput;
  }
  output_files::OutputFile out;
  std::string error;
  if (!out.open(options.output.value_or("-"), error)) {
    complain(error);
    return kExitInvalidInput;
  }
  using Gs1Findings = document_check::SymbolJudge::Gs1Findings;
  document_check::SymbolJudge judge(options.lint == LintMode::Error  ? Gs1Findings::Errors
                                    : options.lint == LintMode::Warn ? Gs1Findings::Warnings
                                                                     : Gs1Findings::Off);
  bool unreadable = false, problems = false;
  std::string text;
  for (const std::string& file : options.inputs) {
    // After a failed write the remaining documents are not checked.
    if (out.failed()) break;
    const document_check::FileCheck check = document_check::checkFile(file, judge);
    text.clear();
    if (options.format == Format::Json) document_check::appendJsonReport(check, text);
    else document_check::appendTextReport(check, text);
    out.write(text);
    if (out.interactive()) out.flush();
    // The report was written above, so an unreadable file has its entry in the output as well as
    // this message.
    if (!check.error.empty()) {
      complain(file + ": " + check.error);
      unreadable = true;
    } else if (!check.clean()) {
      problems = true;
    }
  }
  if (!out.close(error)) {
    complain(error);
    // An unreadable file decides the status ahead of a failed close or unclean symbols.
    return unreadable ? kExitUsage : kExitInvalidInput;
  }
  if (unreadable) return kExitUsage;
  return problems ? kExitInvalidInput : kExitOk;
}

}  // namespace cli
