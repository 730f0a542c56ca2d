/*
 * Carries out one command: document checks are handed to launchCheck, and everything else goes
 * through a Runner. exec() first prepares the catalogue or the reader, then opens the streamed
 * output, then sends each argument or batch line through take(). There a label is made and goes on
 * to emit(), or its failure goes to fail(); reading has its own short path. The label, error, line
 * and image buffers are members reused from input to input, so each path clears or replaces them
 * before use. One bad input does not stop the run but shows in the exit status.
 */
#include "cli/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "catalogue/catalogue_file.h"
#include "cli/ai_listing.h"
#include "cli/check_launch.h"
#include "cli/json_lines.h"
#include "cli/label.h"
#include "cli/line_reader.h"
#include "cli/read_run.h"
#include "cli/shipped_catalogue.h"
#include "cli/symbol_text.h"
#include "cli/text_formats.h"
#include "drawing/label_sizes.h"
#include "drawing/png_loader.h"
#include "drawing/page_limits.h"
#include "drawing/vector_document.h"
#include "drawing/zpl_label.h"
#include "gs1/finding.h"
#include "gs1/symbol_limits.h"
#include "output_files/file_pattern.h"
#include "output_files/output_file.h"
#include "platform/program_dir.h"

namespace cli {
namespace {

// Prefix, text and line end go out in one fwrite, so the unbuffered stderr gets the message as one
// piece.
void complain(const std::string& text) {
  const std::string line = "ean128: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}


// Holds references to the options and streams, so both must outlive it. Meant for a single exec():
// failed_ and stopped_ are set but never cleared.
class Runner {
 public:
  Runner(const Options& options, const output_files::StandardStreams& streams) : options_(options), streams_(streams) {}

  int exec() {
    if (options_.listAis) return listAis();
    // When reading, no catalogue is loaded and maker_ stays null; take() therefore has to test
    // reading_ before it touches maker_. Hex data needs no maker either.
    if (options_.mode != Mode::Encode) reading_ = std::make_unique<ReadRun>(options_);
    else if (!options_.hex && !loadCatalogue()) return kExitUsage;
    // Opened only after the catalogue has loaded, so a catalogue failure leaves the output alone.
    if (streamed() && !openText()) return kExitInvalidInput;
    int status = options_.batch ? readBatch() : readArguments();
    // Must come before failed_ is looked at below, because a rename that fails here sets it.
    finishImages();
    if (stopped_) status = kExitUsage;
    // The document's end has to be written before finishText() closes the output. When this fails,
    // finishDocument() has already discarded the text, so nothing is left to close.
    if (options_.oneDocument && status != kExitUsage && !finishDocument()) return kExitInvalidInput;
    // A batch that could not be read gives no output file: the old one stays.
    if (status == kExitUsage) text_.discard();
    else if (streamed() && !finishText()) return status == kExitOk ? kExitInvalidInput : status;
    if (status != kExitOk) return status;
    return failed_ ? kExitInvalidInput : kExitOk;
  }

 private:
  static std::vector<std::filesystem::path> catalogueCandidates() {
    return catalogue::catalogueCandidates(catalogue::searchRoots(platform::programDirectory()));
  }

  // The file read first, so that one sees which of the places won.
  int listAis() {
    std::filesystem::path path;
    if (options_.catalogue) {
      path = *options_.catalogue;
    } else if (const auto found = catalogue::locateCatalogue(catalogueCandidates())) {
      path = *found;
    } else {
      // No catalogue was located, so this call is made for its message alone.
      complain(catalogue::loadCatalogue(catalogueCandidates(), catalogue_).message);
      return kExitUsage;
    }
    const catalogue::LoadResult loaded = catalogue::loadCatalogueFile(path, catalogue_);
    if (!loaded.opened) {
      complain(loaded.message);
      return kExitUsage;
    }
    // An opened file may still come with a message; it is told and the listing goes on.
    if (!loaded.message.empty()) complain(loaded.message);
    if (!openText()) return kExitInvalidInput;
    // Encoding takes that file's rules from the built-in copy; so says the list.
    const bool builtIn = !options_.catalogue && isShippedCatalogue(path);
    line_ = aiListing(path.string() + (builtIn ? " (the shipped catalogue, built in)" : ""), catalogue_);
    writeText();
    return finishText() ? kExitOk : kExitInvalidInput;
  }

  // The catalogue named, or the first one found; the shipped one is built
  // in, so finding it costs no parsing.
  bool loadCatalogue() {
    // Stays empty unless the located file is the shipped one. A catalogue named in the options is
    // parsed even if it is a copy of the shipped one.
    std::optional<AiIndex> index;
    if (!options_.catalogue) {
      const std::vector<std::filesystem::path> candidates = catalogueCandidates();
      const std::optional<std::filesystem::path> found = catalogue::locateCatalogue(candidates);
      if (found && isShippedCatalogue(*found)) index.emplace(shippedAiIndex());
      else if (!reportLoad(catalogue::loadCatalogue(candidates, catalogue_))) return false;
    } else if (!reportLoad(catalogue::loadCatalogueFile(*options_.catalogue, catalogue_))) {
      return false;
    }
    // Still empty means that a file was parsed into catalogue_ above, so the index is built from
    // that.
    if (!index) index.emplace(catalogue_);
    LabelTexts texts;
    // Each text is asked for only when the chosen format shows it.
    texts.hri = options_.format == Format::Hri || options_.format == Format::Json;
    texts.caption = isDrawn(options_.format) && options_.style.text;
    maker_ = std::make_unique<LabelMaker>(std::move(*index), texts, effectiveLint(options_), options_.addCheckDigits,
                                          symbolLength());
    return true;
  }

  // Only a catalogue that could not be opened is a failure; a message from an opened one is just
  // passed on. The --catalogue hint is left out when the user has already named a file.
  bool reportLoad(const catalogue::LoadResult& loaded) {
    if (!loaded.opened) {
      complain(loaded.message.empty() ? std::string("cannot read the catalogue") : loaded.message);
      if (!options_.catalogue) complain("name a catalogue with --catalogue FILE");
      return false;
    }
    if (!loaded.message.empty()) complain(loaded.message);
    return true;
  }

  // ---- inputs ----

  int readArguments() {
    // Inputs are numbered from 1, and the same number serves the messages and the image file
    // names.
    for (std::size_t k = 0; k < options_.inputs.size() && textWritable(); ++k) {
      const long long number = static_cast<long long>(k) + 1;
      take(options_.inputs[k], number, [&] { return "argument " + std::to_string(number); });
    }
    return kExitOk;
  }

  // Returns kExitUsage when the input cannot be opened or breaks off while being read, which makes
  // exec() discard the streamed output. A line that is too long fails alone and reading goes on.
  int readBatch() {
    const std::string& name = *options_.batch;
    const bool standardInput = name == "-";
    const std::string shown = standardInput ? std::string("standard input") : name;
    int fd = STDIN_FILENO;
    // The flag is asked instead of trying the descriptor: once 0 is closed, a later open may be
    // given that number.
    if (standardInput && streams_.inputClosed) {
      complain("cannot read standard input: it is closed");
      return kExitUsage;
    }
    if (!standardInput) {
      fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        complain("cannot open " + name + ": " + std::strerror(errno));
        return kExitUsage;
      }
    }
    LineReader reader(fd);
    int status = kExitOk;
    std::string_view line;
    while (textWritable()) {
      const LineReader::Status got = reader.next(line);
      if (got == LineReader::Status::End) break;
      if (got == LineReader::Status::Error) {
        complain("cannot read " + shown + ": " + reader.errorText());
        status = kExitUsage;
        break;
      }
      const long long number = reader.lineNumber();
      // The place is built only when a message needs it: batches are long.
      const auto place = [&] { return shown + ", line " + std::to_string(number); };
      if (got == LineReader::Status::TooLong) {
        const std::string why = "longer than " + std::to_string(reader.maxLine()) + " bytes; skipped";
        // The input is passed as empty, so a json error object carries the reason without the
        // line's text.
        fail(number, place() + ": " + why, {}, why);
      } else {
        take(line, number, place);
      }
    }
    if (!standardInput) ::close(fd);
    return status;
  }

  // Takes one input from either source. place is a callable giving the words for where the input
  // came from, and is called only on the way to a message.
  template <typename Place>
  void take(std::string_view input, long long number, const Place& place) {
    if (reading_) return read(input, place);
    const bool hri = options_.format == Format::Hri || options_.format == Format::Json;
    const bool made = options_.hex ? labelFromHex(input, label_, error_, effectiveLint(options_), hri, symbolLength())
                                   : maker_->make(input, label_, error_);
    // The width is tested only for a label that was made. Either step leaves its reason in error_,
    // which fail() then reports.
    if (made && fitsItsWidth()) emit(number, place, input);
    else fail(number, place() + ": " + error_, input, error_);
  }

  // A symbol drawn at a size on paper: GS1-128's limit of 165 mm is one of
  // GS1's findings, told or refusing as --lint says.
  bool fitsItsWidth() {
    const LintMode lint = effectiveLint(options_);
    if (!isDrawn(options_.format) || lint == LintMode::Off) return true;
    const std::optional<double> width =
        drawing::drawnWidthMm(label_.symbol.size(), options_.sizes, options_.style, mediumOf(options_.format));
    // With no width to be had there is nothing to measure against the limit, so the label passes.
    if (!width) return true;
    auto tooWide = gs1::symbolWidthFault(*width);
    if (!tooWide) return true;
    // A drawn width of 170 mm is over the limit: under LintMode::Error the label is refused here,
    // otherwise the finding joins the label's others and emit() tells it as a warning.
    if (lint == LintMode::Error) {
      error_ = gs1::describe(*tooWide);
      return false;
    }
    label_.findings.push_back(std::move(*tooWide));
    return true;
  }

  // --read and --scan: a symbol in, its text out, one line each; the
  // messages come before the line, as when encoding.
  template <typename Place>
  void read(std::string_view input, const Place& place) {
    line_.clear();
    reading_->handle(input, line_, error_);
    line_ += '\n';
    for (const std::string& warning : gs1::warningLines(reading_->warnings())) complain(place() + ": " + warning);
    if (!error_.empty()) {
      complain(place() + ": " + error_);
      failed_ = true;
    }
    writeText();
  }

  // ---- outputs: the one place a label becomes its format ----

  template <typename Place>
  void emit(long long number, const Place& place, std::string_view input) {
    if (!label_.findings.empty()) {  // most labels have none: nothing to build
      for (const std::string& warning : gs1::warningLines(toldFindings(effectiveLint(options_), label_.findings))) {
        complain(place() + ": " + warning);
      }
    }
    // The text and ZPL calls below append to line_, so what the last input left must go first.
    line_.clear();
    switch (options_.format) {
      case Format::Text:
      case Format::Codes:
      case Format::Hri:
      case Format::Hex:  // refused by the options
      case Format::Json: appendTextFormat(options_.format, options_.latin1, input, false, label_, false, line_); break;
      // The swap hands the new image to image_ without copying it; the old contents go with the
      // temporary.
      case Format::Svg: drawing::svgImage(label_.symbol, label_.caption, options_.style).swap(image_); break;
      case Format::Png:
        if (!drawing::loadedPngImage(label_.symbol, label_.caption, options_.style, image_, error_)) {
          fail(number, place() + ": " + error_, input, error_);
          return;
        }
        break;
      case Format::Pdf:
        // Pages are written by addToDocument() itself, so the common ending below is skipped. A
        // PDF for each label falls through to share the EPS path.
        if (options_.oneDocument) return addToDocument(number, place, input);
        [[fallthrough]];
      case Format::Eps: {
        const drawing::VectorFormat format = options_.format == Format::Pdf ? drawing::VectorFormat::Pdf : drawing::VectorFormat::Eps;
        if (!drawing::vectorImage(format, label_.symbol, label_.caption, options_.style, image_, error_)) {
          fail(number, place() + ": " + error_, input, error_);
          return;
        }
        break;
      }
      case Format::Zpl:
        if (!drawing::appendZplLabel(label_.symbol, label_.caption, options_.style, line_, error_)) {
          fail(number, place() + ": " + error_, input, error_);
          return;
        }
        break;
    }
    if (isImage(options_.format)) {
      writeImage(number);
    } else {
      if (options_.format != Format::Zpl) line_ += '\n';  // a label ends with its own
      writeText();
    }
  }

  // A failed input still takes its line in the text formats (in json, an
  // error object), and leaves no image of its number from an earlier run;
  // it gives no ZPL label.
  void fail(long long number, const std::string& message, std::string_view input, const std::string& reason) {
    // message, with its place, is for standard error; reason is the bare cause, for the json
    // object.
    complain(message);
    failed_ = true;
    if (options_.format == Format::Zpl || options_.oneDocument) return;
    if (!isImage(options_.format)) {
      line_.clear();
      if (options_.format == Format::Json) appendErrorJson(input, false, reason, line_);
      line_ += '\n';
      writeText();
    } else if (numbered()) {
      // Reached only for numbered images. With a single argument, the file from an earlier run is
      // left in place.
      output_files::removeStaleFile(output_files::expandPattern(*options_.output, number));
    }
  }

  // Used for both catalogue labels and hex data, so the two follow the same rule.
  SymbolLength symbolLength() const {
    return shortestSymbol(options_) ? SymbolLength::Shortest : SymbolLength::AsTheWindow;
  }

  // A batch counts as numbered even if it turns out to hold one line, since its length is not
  // known beforehand.
  bool numbered() const { return options_.batch || options_.inputs.size() > 1; }

  // Written as it comes into one output: the text formats, and a batch's PDF.
  bool streamed() const { return !isImage(options_.format) || options_.oneDocument; }

  // ---- one PDF: a page a label, or sheets of them ----

  template <typename Place>
  void addToDocument(long long number, const Place& place, std::string_view input) {
    // Made at the first label, so it can exist without a page if that label is then refused;
    // finishDocument() tests for both cases.
    if (!document_) document_ = std::make_unique<drawing::VectorDocument>(drawing::VectorFormat::Pdf, options_.style.dpi);
    const drawing::ImageLayout layout = drawing::labelLayout(label_.symbol, label_.caption, options_.style);
    const auto width = static_cast<double>(layout.width);
    const auto height = static_cast<double>(layout.height);
    line_.clear();
    if (!options_.sheet) {
      // The layout is in dots and the page limit in points: 600 dots at 300 dpi are 600 * 72 / 300
      // = 144 points.
      const double points = 72.0 / options_.style.dpi;
      error_ = drawing::pageLimitError(drawing::VectorFormat::Pdf, width * points, height * points);
      if (!error_.empty()) return fail(number, place() + ": " + error_, input, error_);
      document_->beginPage(width, height);
      document_->addLabel(label_.symbol, label_.caption, options_.style, 0, 0);
      document_->endPage(line_);
    } else {
      // A label the stock cannot take is the sizes' fault, not the line's.
      long long left = 0;
      long long top = 0;
      error_ = drawing::placeOnSheet(options_.sheetLayout, onSheet_, layout.width, layout.height, left, top);
      if (!error_.empty()) {
        complain(place() + ": " + error_);
        // Ends the whole run, unlike the page limit above, which fails one label: textWritable()
        // turns false, and exec() then reports kExitUsage and discards the output.
        stopped_ = true;
        return;
      }
      if (onSheet_ == 0) document_->beginPage(options_.sheetLayout.pageWidth, options_.sheetLayout.pageHeight);
      document_->addLabel(label_.symbol, label_.caption, options_.style, left, top);
      // With 24 cells, the 24th label ends the page and sets the count back to 0, so the 25th
      // begins a new one. Until a sheet is full line_ stays empty here.
      if (++onSheet_ == drawing::cellsOf(options_.sheetLayout)) {
        document_->endPage(line_);
        onSheet_ = 0;
      }
    }
    writeText();
  }

  // The last sheet and the document's end; a document of no page is not
  // a PDF, so then the old file stays.
  bool finishDocument() {
    line_.clear();
    // A sheet only partly filled is still open and must be ended before the document is finished.
    if (document_ && onSheet_ > 0) document_->endPage(line_);
    if (!document_ || document_->pages() == 0) {
      complain("no label was made: " + options_.output.value_or("-") + " is left as it was");
      text_.discard();
      return false;
    }
    document_->finish(line_);
    writeText();
    return true;
  }

  bool openText() {
    // Only matters when the output goes to standard output, the default; a named file can be
    // written with it closed.
    if (streams_.outputClosed && (!options_.output || *options_.output == "-")) {
      complain(std::string("cannot write to standard output: ") + std::strerror(EBADF));
      return false;
    }
    std::string error;
    if (!text_.open(options_.output.value_or("-"), error)) {
      complain(error);
      return false;
    }
    return true;
  }

  // A failed write is not reported here: textWritable() ends the input loop, and finishText()
  // gives the message when it closes the output.
  void writeText() {
    if (!text_.write(line_)) return;
    if (text_.interactive()) text_.flush();  // keeps its place among the messages
  }

  // Stops reading inputs once the text output can take no more.
  bool textWritable() const { return !stopped_ && (!streamed() || !text_.failed()); }

  // Success is known only after the close, so its result decides the exit status.
  bool finishText() {
    std::string error;
    if (text_.close(error)) return true;
    complain(error);
    return false;
  }

  // Numbered images hand their renames to renames_, to be finished in groups; a single image
  // passes null and is complete once closed.
  void writeImage(long long number) {
    const std::string file = numbered() ? output_files::expandPattern(*options_.output, number) : *options_.output;
    output_files::OutputFile out;
    std::string error;
    if (!out.open(file, error) || !out.write(image_) || !out.close(error, numbered() ? &renames_ : nullptr)) {
      // write() gives no reason of its own, so an empty error here means that closing has to
      // supply it.
      if (error.empty()) out.close(error);
      complain(error);
      failed_ = true;
      return;
    }
    // Keeps the queue of waiting renames bounded in a long batch; exec() finishes the remainder.
    if (renames_.size() >= output_files::kRenamesPerSync) finishImages();
  }

  // Failures surface here, possibly after messages about later inputs, so each one marks the run
  // as failed.
  void finishImages() {
    for (const output_files::RenameBatch::Failure& f : renames_.finish()) {
      complain(f.error);
      failed_ = true;
    }
  }

  const Options& options_;
  const output_files::StandardStreams& streams_;
  // Stays unfilled when the built-in index is used, when reading, and for hex data.
  catalogue::Catalogue catalogue_;
  std::unique_ptr<LabelMaker> maker_;
  std::unique_ptr<ReadRun> reading_;
  reading::Label label_;
  std::string error_;
  std::string line_;
  std::string image_;
  output_files::OutputFile text_;
  output_files::RenameBatch renames_;
  bool failed_ = false;
  std::unique_ptr<drawing::VectorDocument> document_;
  int onSheet_ = 0;       // labels on the sheet being filled
  bool stopped_ = false;  // a usage error found on the way: nothing is written
};

}  // namespace

// The check mode never makes a Runner, so exec() can take any mode other than Encode as reading or
// scanning.
int run(const Options& options, const output_files::StandardStreams& streams) {
  if (options.mode == Mode::Check) return launchCheck(options);
  return Runner(options, streams).exec();
}

}  // namespace cli
