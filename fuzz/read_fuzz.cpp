// Any bytes as --read and --scan input, in every input form and format: an
// answer or an error, never both and never a crash. What reads without a
// fault gives a data string that encodes back to the same message. Read after
// another input, an input gives the same answer.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/options.h"
#include "cli/read_run.h"
#include "encoder/ean128.h"
#include "encoder/symbol_reader.h"

namespace {

void throughTheCommand(const std::string& text, cli::Mode mode, cli::Format format, bool latin1, bool codesIn,
                       const char* gsText = nullptr) {
  cli::Options options;
  if (gsText != nullptr) options.gsText = gsText;
  options.mode = mode;
  options.format = format;
  options.latin1 = latin1;
  options.codesIn = codesIn;
  cli::ReadRun run(options);
  std::string out;
  std::string problem;
  run.handle(text, out, problem);
  // A text format writes nothing for an input that failed.
  if (format != cli::Format::Json && !problem.empty() && !out.empty()) std::abort();
  if (format == cli::Format::Json && out.empty()) std::abort();
}

// A run reuses its buffers from one input to the next: the second of two
// inputs reads as it does in a run of its own.
void afterAnother(const std::string& first, const std::string& second, cli::Format format) {
  cli::Options options;
  options.mode = cli::Mode::Read;
  options.format = format;
  cli::ReadRun reused(options);
  cli::ReadRun fresh(options);
  std::string out, problem, freshOut, freshProblem;
  reused.handle(first, out, problem);
  out.clear();
  reused.handle(second, out, problem);
  fresh.handle(second, freshOut, freshProblem);
  if (out != freshOut || problem != freshProblem) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  encoder::SymbolReading reading;
  std::string error;
  if (encoder::readSymbols(text, reading, error)) {
    // A data string the command would encode (SHIFTs included) comes back.
    if (reading.dataFault.empty() && encoder::findShiftFault(reading.data).position == 0) {
      const std::string again = encoder::ean128(reading.data);
      encoder::SymbolReading second;
      std::string secondError;
      if (!encoder::readSymbols(again, second, secondError) || second.message != reading.message ||
          second.data != reading.data)
        std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }

  using cli::Format;
  using cli::Mode;
  for (Format format : {Format::Hri, Format::Hex, Format::Codes, Format::Text, Format::Json}) {
    throughTheCommand(text, Mode::Read, format, false, false);
  }
  throughTheCommand(text, Mode::Read, Format::Hri, true, false);
  throughTheCommand(text, Mode::Read, Format::Json, false, true);
  throughTheCommand(text, Mode::Scan, Format::Hri, false, false);
  throughTheCommand(text, Mode::Scan, Format::Json, false, false);
  throughTheCommand(text, Mode::Scan, Format::Hri, false, false, "<GS>");
  const std::size_t cut = text.find('\n');
  if (cut != std::string::npos) {
    const std::string first = text.substr(0, cut);
    const std::string second = text.substr(cut + 1);
    for (Format format : {Format::Hri, Format::Json}) {
      afterAnother(first, second, format);
      afterAnother(second, first, format);
    }
  }
  return 0;
}
