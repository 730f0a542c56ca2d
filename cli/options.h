#pragma once
// The command line of ean128: options, their checks and the help text.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/lint_mode.h"
#include "drawing/image_layout.h"
#include "drawing/label_sheet.h"
#include "drawing/label_sizes.h"

namespace cli {

enum class Format { Text, Codes, Hri, Hex, Json, Svg, Png, Pdf, Eps, Zpl };

// Encode element strings (or --hex data), read symbol strings back, read
// what a scanner sends, or check the bar codes in documents.
enum class Mode { Encode, Read, Scan, Check };

// One file for each input.
inline bool isImage(Format format) {
  return format == Format::Svg || format == Format::Png || format == Format::Pdf || format == Format::Eps;
}
inline bool isVector(Format format) { return format == Format::Pdf || format == Format::Eps; }
// Drawn at a size: images and ZPL labels.
inline bool isDrawn(Format format) { return isImage(format) || format == Format::Zpl; }

// What a drawn format is sized for.
inline drawing::Medium mediumOf(Format format) {
  if (format == Format::Zpl) return drawing::Medium::Zpl;
  return isVector(format) ? drawing::Medium::Print : drawing::Medium::Image;
}

// "svg" for Format::Svg.
const char* formatName(Format format);

// The sheet's lengths as given: their pixels wait for the resolution.
struct SheetLengths {
  bool named = false;
  std::optional<std::pair<drawing::Length, drawing::Length>> page, margins, pitch;
};

struct Options {
  Format format = Format::Text;
  bool latin1 = false;  // text: raw 8-bit bytes instead of UTF-8
  bool hex = false;     // inputs are raw data strings in hex
  Mode mode = Mode::Encode;
  bool codesIn = false;  // --read: inputs are decimal codes
  LintMode lint = LintMode::Error;
  bool lintGiven = false;  // --hex data is checked only when asked
  bool addCheckDigits = false;          // a key one digit short gets its check digit, as the catalogue says
  bool shortest = false;                // text, codes and json: the shortest symbol, not the window's
  std::optional<std::string> gsText;    // --scan: the typed text that stands for GS, such as "<GS>"
  drawing::ImageStyle style;        // resolved from `sizes` for the drawn formats
  drawing::SizeRequest sizes;
  std::optional<std::string> output;     // file, or name pattern for images
  std::optional<std::string> batch;      // file of inputs, "-" for standard input
  std::optional<std::string> catalogue;  // "ais.txt" to use instead of the located one
  std::vector<std::string> inputs;       // from the arguments
  bool help = false;
  bool version = false;
  bool listAis = false;  // list the catalogue instead of encoding
  std::optional<drawing::SheetRequest> sheet;  // --sheet
  SheetLengths sheetLengths;          // --page, --margins, --pitch as given
  drawing::SheetLayout sheetLayout;            // resolved at the label's resolution
  bool oneDocument = false;           // pdf: every label into one file, a page each (or sheets)
};

// Drawn labels always take the shortest symbol (wider bars in the same
// room); the text formats give the window's own unless --shortest.
inline bool shortestSymbol(const Options& o) { return o.shortest || isDrawn(o.format); }

// What --lint means for these options: --hex data stays raw unless asked.
inline LintMode effectiveLint(const Options& o) { return o.hex && !o.lintGiven ? LintMode::Off : o.lint; }

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is usable
  std::vector<std::string> notices;  // what the sizes became, for standard error
};

// A bare number's limits; lengths with units become at most as many pixels.
inline constexpr int kMaxModule = drawing::kMaxModulePixels;
inline constexpr int kMaxHeight = 10000;

// `args` without the program name. Long options take "--name VALUE" or
// "--name=VALUE"; short ones "-f VALUE" or "-fVALUE", and flags may be grouped
// ("-xh"). "--" ends the options.
ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string helpText();
// --help's option lines, made from the option table.
std::string optionsHelp();
std::string versionText();

}  // namespace cli
