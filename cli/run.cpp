#include "cli/run.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "catalogue/catalogue_file.h"
#include "cli/file_pattern.h"
#include "cli/json_lines.h"
#include "cli/label.h"
#include "cli/line_reader.h"
#include "cli/png_image.h"
#include "cli/read_run.h"
#include "cli/save_file.h"
#include "cli/symbol_text.h"
#include "cli/vector_image.h"
#include "cli/zpl_label.h"
#include "gs1/finding.h"
#include "platform/program_dir.h"

namespace cli {
namespace {

void complain(const std::string& text) {
  const std::string line = "ean128: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The text outputs: to standard output as they come, or gathered for one
// whole-file write at the end.
class TextSink {
 public:
  explicit TextSink(std::optional<std::string> file)
      : file_(std::move(file)), interactive_(!file_ && ::isatty(STDOUT_FILENO) == 1) {}

  std::string& buffer() { return buffer_; }
  // Passes a full block on to standard output, or each line on a terminal
  // so that it keeps its place among the messages; false once writing failed.
  bool flushIfLarge() {
    if (file_ || (buffer_.size() < kBlock && !interactive_)) return true;
    return flush() && (!interactive_ || std::fflush(stdout) == 0);
  }

  bool finish(std::string& error) {
    if (!file_) {
      if (!flush() || std::fflush(stdout) != 0) {
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
      }
      return true;
    }
    std::string why;
    if (!saveWhole(*file_, buffer_, why)) {
      error = "cannot write " + *file_ + ": " + why;
      return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  bool flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) return false;
    buffer_.clear();
    return true;
  }
  std::optional<std::string> file_;
  bool interactive_;
  std::string buffer_;
};

void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) complain(text.toStdString());
}

class Runner {
 public:
  explicit Runner(const Options& options)
      : options_(options),
        sink_(options.output && !isImage(options.format) && *options.output != "-" ? options.output
                                                                                  : std::nullopt) {}

  int exec() {
    if (options_.mode != Mode::Encode) reading_ = std::make_unique<ReadRun>(options_);
    else if (!options_.hex && !loadCatalogue()) return kExitUsage;
    if (options_.format == Format::Png) startGui();
    const int status = options_.batch ? readBatch() : readArguments();
    std::string error;
    if (!sink_.finish(error)) {
      complain(error);
      return status == kExitOk ? kExitInvalidInput : status;
    }
    return status;
  }

 private:
  bool loadCatalogue() {
    const catalogue::LoadResult loaded = options_.catalogue
                                             ? catalogue::loadCatalogueFile(*options_.catalogue, catalogue_)
                                             : catalogue::loadCatalogue(
                                                   catalogue::catalogueCandidates(
                                                       catalogue::searchRoots(platform::programDirectory())),
                                                   catalogue_);
    if (!loaded.opened) {
      complain(loaded.message.empty() ? std::string("cannot read the catalogue") : loaded.message);
      if (!options_.catalogue) complain("name a catalogue with --catalogue FILE");
      return false;
    }
    if (!loaded.message.empty()) complain(loaded.message);
    LabelTexts texts;
    texts.hri = options_.format == Format::Hri || options_.format == Format::Json;
    texts.caption = isDrawn(options_.format) && options_.style.text;
    maker_ = std::make_unique<LabelMaker>(catalogue_, texts, effectiveLint(options_));
    return true;
  }

  // Fonts need a platform; offscreen needs no display. Qt's own notices
  // (no XDG_RUNTIME_DIR and the like) are not the command's to print.
  void startGui() {
    qInstallMessageHandler(qtMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ean128";
    static char* argv[] = {name, nullptr};
    gui_ = std::make_unique<QGuiApplication>(argc, argv);
  }

  int readArguments() {
    for (std::size_t k = 0; k < options_.inputs.size(); ++k) {
      const long long number = static_cast<long long>(k) + 1;
      handle(options_.inputs[k], number, "argument " + std::to_string(number));
      if (!sink_.flushIfLarge()) break;
    }
    return failed_ ? kExitInvalidInput : kExitOk;
  }

  int readBatch() {
    const std::string& name = *options_.batch;
    const bool standardInput = name == "-";
    const std::string shown = standardInput ? std::string("standard input") : name;
    int fd = 0;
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
    for (;;) {
      const LineReader::Status got = reader.next(line);
      if (got == LineReader::Status::End) break;
      if (got == LineReader::Status::Error) {
        complain("cannot read " + shown + ": " + reader.errorText());
        status = kExitUsage;
        break;
      }
      const long long number = reader.lineNumber();
      if (got == LineReader::Status::TooLong) {
        fail(shown + ", line " + std::to_string(number) + ": longer than " + std::to_string(reader.maxLine()) +
             " bytes; skipped");
      } else {
        handleLine(line, number, shown);
      }
      if (!sink_.flushIfLarge()) break;
    }
    if (!standardInput) ::close(fd);
    if (status != kExitOk) return status;
    return failed_ ? kExitInvalidInput : kExitOk;
  }

  // Builds the place only when a message needs it: batches are long.
  void handleLine(std::string_view line, long long number, const std::string& shown) {
    const auto place = [&] { return shown + ", line " + std::to_string(number); };
    if (reading_) read(line, place);
    else if (make(line)) produce(number, place, line);
    else failInput(place(), line);
  }

  void handle(std::string_view input, long long number, const std::string& place) {
    const auto same = [&] { return place; };
    if (reading_) read(input, same);
    else if (make(input)) produce(number, same, input);
    else failInput(place, input);
  }

  bool make(std::string_view input) {
    return options_.hex ? labelFromHex(input, label_, error_, effectiveLint(options_))
                        : maker_->make(input, label_, error_);
  }

  template <typename Place>
  void read(std::string_view input, const Place& place) {
    reading_->handle(input, sink_.buffer(), error_);
    sink_.buffer() += '\n';
    for (const gs1::Finding& warning : reading_->warnings()) complain(place() + ": warning: " + gs1::describe(warning));
    if (error_.empty()) return;
    complain(place() + ": " + error_);
    failed_ = true;
  }

  // A failed input still takes its line in the text formats; in json, an
  // error object.
  void fail(const std::string& message) { failWith(message, {}, message); }
  void failInput(const std::string& place, std::string_view input) { failWith(place + ": " + error_, input, error_); }
  void failWith(const std::string& message, std::string_view input, const std::string& reason) {
    complain(message);
    failed_ = true;
    if (isDrawn(options_.format)) return;
    if (options_.format == Format::Json) appendErrorJson(input, false, reason, sink_.buffer());
    sink_.buffer() += '\n';
  }

  template <typename Place>
  void produce(long long number, const Place& place, std::string_view input) {
    for (const gs1::Finding& warning : label_.warnings) complain(place() + ": warning: " + gs1::describe(warning));
    std::string& out = sink_.buffer();
    switch (options_.format) {
      case Format::Text:
        if (options_.latin1) out += label_.symbol;
        else appendUtf8(label_.symbol, out);
        break;
      case Format::Codes: appendCodes(label_.symbol, out); break;
      case Format::Hri: out += label_.hri; break;
      case Format::Json: appendEncodedJson(input, false, label_, out); break;
      case Format::Hex: break;  // refused by the options
      case Format::Zpl: appendZplLabel(label_.symbol, label_.caption, options_.style, out); return;
      case Format::Svg:
      case Format::Png:
      case Format::Pdf:
      case Format::Eps: writeImage(number, place()); return;
    }
    out += '\n';
  }

  void writeImage(long long number, const std::string& place) {
    std::string why;
    std::string bytes;
    if (options_.format == Format::Svg) {
      bytes = svgImage(label_.symbol, label_.caption, options_.style);
    } else if (isVector(options_.format)) {
      const VectorFormat format = options_.format == Format::Pdf ? VectorFormat::Pdf : VectorFormat::Eps;
      if (!vectorImage(format, label_.symbol, label_.caption, options_.style, bytes, why)) {
        fail(place + ": " + why);
        return;
      }
    } else {
      QByteArray png;
      if (!pngImage(label_.symbol, label_.caption, options_.style, png, why)) {
        fail(place + ": " + why);
        return;
      }
      bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
    }
    if (*options_.output == "-" && !options_.batch && options_.inputs.size() == 1) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        fail(place + ": cannot write to standard output");
      }
      return;
    }
    const std::string file = expandPattern(*options_.output, number);
    if (!saveWhole(file, bytes, why)) fail(place + ": cannot write " + file + ": " + why);
  }

  const Options& options_;
  TextSink sink_;
  catalogue::Catalogue catalogue_;
  std::unique_ptr<LabelMaker> maker_;
  std::unique_ptr<ReadRun> reading_;
  std::unique_ptr<QGuiApplication> gui_;
  Label label_;
  std::string error_;
  bool failed_ = false;
};

}  // namespace

int run(const Options& options) { return Runner(options).exec(); }

}  // namespace cli
