/*
 * Turns the command line into one Options value or an error text, and writes the help and version
 * texts. parseOptions walks the arguments once, looks each option up in one table by its short or
 * long name, and passes its value to setOption, which stores it or says why not. Checks between
 * options wait until all arguments are read, so they do not depend on the order given. For drawn
 * formats the sizes are resolved next, and the sheet last, because its lengths in pixels need the
 * final resolution. The first error ends the work, and the help is built from the same table.
 */
#include "cli/options.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "drawing/page_limits.h"
#include "output_files/file_pattern.h"

#ifndef EAN128_VERSION
// Used when the build defines no version; versionText joins it to string literals, so a definition
// must be a quoted string too.
#define EAN128_VERSION "unknown"
#endif

namespace cli {
namespace {

// Ties a row of kOptions to its case in setOption. That switch has no default, so an Id without a
// case would be accepted on the command line and change nothing.
enum class Id {
  Format, Output, Batch, Catalogue, ListAis, Hex, Lint, AddCheckDigits, Latin1, Module, Height, Quiet, Dpi, Bwr,
  Gs1Logistic, NoText, Sheet, Page, Margins, Pitch, Help, Version, Read, Scan, GsText, CodesIn, Check, Shortest
};

// One row of the option table. An empty valueName does more than shape the help: it decides
// whether the parser takes the next argument as a value or refuses an \"=\".
struct OptionInfo {
  Id id;
  char shortName;              // '\0': long form only
  std::string_view longName;
  std::string_view valueName;  // empty: the option takes no value
  std::string_view help;       // --help's lines for it, "\n" between them
};

// Every option of the command, in --help's order: the one place an option
// is added. --help is made from this table; the manual
// (packaging/ean128.1.in) and docs/command.md describe each option, and the
// manual's test checks that they name the same ones.
constexpr OptionInfo kOptions[] = {
    {Id::Format, 'f', "format", "FORMAT",
     "text (default), codes, hri, json, hex (--read only),\n"
     "svg, png, pdf, eps (files) or zpl (printer labels)"},
    {Id::Latin1, '\0', "latin1", "", "text: raw 8-bit bytes instead of UTF-8"},
    {Id::Hex, 'x', "hex", "", "inputs are data strings in hex, FNC1 being CF"},
    {Id::Lint, '\0', "lint", "MODE", "GS1's checks: error (default), warn or off"},
    {Id::AddCheckDigits, '\0', "add-check-digits", "", "a key one digit short gets its check digit"},
    {Id::Shortest, '\0', "shortest", "", "text, codes, json: the shortest symbol, not the\n"
                                        "window's (svg, png, pdf, eps and zpl always draw it)"},
    {Id::Batch, 'b', "batch", "FILE", "one input a line of FILE (\"-\": standard input)"},
    {Id::Output, 'o', "output", "FILE",
     "write to FILE; for several images, a name where %d\n"
     "stands for the input's number, %% for a %; pdf\n"
     "without %d: one PDF, a page a label"},
    {Id::Catalogue, 'c', "catalogue", "FILE", "the ais.txt to use instead of the one found"},
    {Id::ListAis, '\0', "list-ais", "", "list the catalogue's AIs, its file's path first"},
    {Id::Module, 'm', "module", "SIZE", "module width: 2 (pixels), 0.5mm, 0.02in, 1.44pt"},
    {Id::Height, '\0', "height", "SIZE", "bar height: pixels, mm, in, pt, or modules (50x)"},
    {Id::Quiet, '\0', "quiet", "SIZE", "quiet zone on each side (default 10x)"},
    {Id::Dpi, '\0', "dpi", "N", "resolution for mm, in and pt, 72-2400 (default 300)"},
    {Id::Bwr, '\0', "bwr", "SIZE",
     "bar width reduction, pdf, eps and svg (pdf and eps:\n"
     "half a pixel by default; 0: bars at full width)"},
    {Id::Gs1Logistic, '\0', "gs1-logistic", "", "GS1's logistic label: X 0.495 mm, bars 31.75 mm"},
    {Id::NoText, '\0', "no-text", "", "no human-readable line under the bars"},
    {Id::Sheet, '\0', "sheet", "SHEET",
     "pdf: the labels on sheets of COLSxROWS (3x8), or of\n"
     "a stock named below; one PDF, a page a sheet"},
    {Id::Page, '\0', "page", "SIZE", "--sheet's page: a4 (default), letter or WxH (8.5x11in)"},
    {Id::Margins, '\0', "margins", "TOP,LEFT", "--sheet: from the page's edges to the first label"},
    {Id::Pitch, '\0', "pitch", "H,V", "--sheet: from one label to the next, across and down"},
    {Id::Read, 'r', "read", "", "inputs are symbol strings: read them back"},
    {Id::CodesIn, '\0', "codes-in", "", "--read: inputs are decimal codes, \"210 207 ... 211\""},
    {Id::Scan, '\0', "scan", "", "inputs are what a scanner sends: ]C1, GS (1D) between"},
    {Id::GsText, '\0', "gs-text", "TEXT", "--scan: the text that stands for GS, such as <GS>"},
    {Id::Check, '\0', "check", "", "inputs are documents (.odt, .fodt, .docx, .pdf): read\n"
                                   "back every symbol string in them, with its faults"},
    {Id::Help, 'h', "help", "", "show this help and exit"},
    {Id::Version, 'V', "version", "", "show the version and exit"},
};

// Pairs a format with its spelling on the command line; the table is searched by name in setOption
// and by format in formatName.
struct FormatName {
  Format format;
  const char* name;
};

// A format left out here could not be chosen with --format, and formatName would give an empty
// string for it. The order is the one shown in the error for an unknown format.
constexpr FormatName kFormats[] = {
    {Format::Text, "text"}, {Format::Codes, "codes"}, {Format::Hri, "hri"}, {Format::Hex, "hex"},
    {Format::Json, "json"}, {Format::Svg, "svg"},     {Format::Png, "png"}, {Format::Pdf, "pdf"},
    {Format::Eps, "eps"},   {Format::Zpl, "zpl"},
};

// Joins the names as \"text, codes, ... or zpl\". The test for the first name comes before the one
// for the last, so a list of one would get no \" or \".
std::string formatList() {
  std::string list;
  const std::size_t n = std::size(kFormats);
  for (std::size_t k = 0; k < n; ++k) {
    list += std::string(k == 0 ? "" : k + 1 == n ? " or " : ", ") + kFormats[k].name;
  }
  return list;
}

constexpr drawing::LengthRule kModuleRule{"--module", false, false, kMaxModule, 10, 0};
constexpr drawing::LengthRule kHeightRule{"--height", true, false, kMaxHeight, 1000, kMaxHeight};
constexpr drawing::LengthRule kQuietRule{"--quiet", true, true, 1000, 100, 100};
// Less than a module: the resolved sizes check that.
constexpr drawing::LengthRule kBarReductionRule{"--bwr", true, true, kMaxModule, 10, 1, true};

// A sheet's lengths: zero for margins; the page's limit is the format's (page_limits.h).
constexpr drawing::LengthRule kSheetRule{"--page", false, true, 10'000'000, 100'000, 0, true};

// Parses into a local, so `out` keeps its earlier value when the text is refused. Returns the
// error, empty on success, as the other setters here do.
std::string setLength(const std::string& value, const drawing::LengthRule& rule, std::optional<drawing::Length>& out) {
  drawing::Length length;
  std::string error = drawing::parseLength(value, rule, length);
  if (error.empty()) out = length;
  return error;
}

// Rows without a short form hold '\\0', which no argument from argv can contain, so they are never
// matched by accident.
const OptionInfo* byShort(char c) {
  for (const OptionInfo& o : kOptions) {
    if (o.shortName == c) return &o;
  }
  return nullptr;
}

// The option `name` names in full, or as the start of one long name only
// (as getopt_long takes them); `error` says why there is none.
const OptionInfo* byLong(std::string_view name, std::string& error) {
  // Counts the long names that start with `name`. \"--hel\" fits help alone and is taken; \"--he\"
  // fits height and help and is refused with both listed. An empty name, as in \"--=x\", fits
  // every row and so is ambiguous.
  const OptionInfo* found = nullptr;
  int matches = 0;
  std::string candidates;
  for (const OptionInfo& o : kOptions) {
    // A full match wins at once, so an option stays reachable even if a longer name starting with
    // it is added to the table.
    if (o.longName == name) return &o;
    if (o.longName.substr(0, name.size()) != name) continue;
    candidates += std::string(matches++ == 0 ? "" : ", ") + "--" + std::string(o.longName);
    found = &o;
  }
  if (matches == 1) return found;
  error = matches == 0 ? "unknown option --" + std::string(name)
                       : "option --" + std::string(name) + " is ambiguous: " + candidates;
  return nullptr;
}

// Accepts the text only if from_chars uses all of it: \"3x\", \" 3\" and \"+3\" fail, and so does
// a number too large for int. Both bounds are allowed values, and `out` is written on success
// alone.
bool wholeNumber(std::string_view text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

std::string setSheet(const std::string& value, Options& o) {
  drawing::SheetRequest sheet;
  if (drawing::namedSheet(value, sheet)) {
    // Remembered because checkCombination refuses --page, --margins and --pitch beside a stock,
    // which brings its own.
    o.sheetLengths.named = true;
  } else {
    const std::size_t by = value.find('x');
    int columns = 0;
    int rows = 0;
    if (by == std::string::npos || !wholeNumber(std::string_view(value).substr(0, by), 1, 100, columns) ||
        !wholeNumber(std::string_view(value).substr(by + 1), 1, 100, rows)) {
      return "--sheet takes COLSxROWS (each 1 to 100, e.g. 3x8) or a stock: " + drawing::sheetNames() + "; not \"" + value +
             "\"";
    }
    sheet.columns = columns;
    sheet.rows = rows;
  }
  o.sheet = sheet;
  return {};
}

// "210x297mm", "8.5inx11in", "a4", "letter".
std::string setPage(const std::string& value, Options& o) {
  // The lengths are kept with their units here and become millimetres in resolveSheet, since a
  // page given in pixels needs a resolution that a later --dpi may still change.
  SheetLengths& l = o.sheetLengths;
  if (value == "a4" || value == "A4") {
    l.page = {drawing::Length{210, drawing::Unit::Millimetre}, drawing::Length{297, drawing::Unit::Millimetre}};
    return {};
  }
  if (value == "letter") {
    l.page = {drawing::Length{8.5, drawing::Unit::Inch}, drawing::Length{11, drawing::Unit::Inch}};
    return {};
  }
  // Finds the 'x' between width and height: the last one with a digit or a point after it.
  // Starting at 1 and stopping before the last character keeps both sides from being empty, which
  // width.back() below relies on.
  std::size_t by = std::string::npos;
  for (std::size_t k = 1; k + 1 < value.size(); ++k) {
    // The cast matters: isdigit is undefined for a negative char, which a byte of UTF-8 text can
    // be.
    if (value[k] == 'x' && (std::isdigit(static_cast<unsigned char>(value[k + 1])) || value[k + 1] == '.')) by = k;
  }
  const std::string usage = "--page takes a4, letter or WIDTHxHEIGHT with a unit (210x297mm, 8.5inx11in), not \"" +
                            value + "\"";
  if (by == std::string::npos) return usage;
  std::string width = value.substr(0, by);
  const std::string height = value.substr(by + 1);
  // Walks back over the letters at the end of the height to find where its unit starts: in
  // \"297mm\" it stops at 3.
  std::size_t unit = height.size();
  while (unit > 0 && std::isalpha(static_cast<unsigned char>(height[unit - 1]))) --unit;
  // The height must name a unit, because it may have to serve for both lengths; \"210mmx297\" is
  // refused here.
  if (unit == height.size()) return usage;
  // A width that ends in a digit borrows the height's unit, so \"8.5x11in\" becomes 8.5in and
  // 11in. A width with its own unit keeps it, and the two may differ.
  if (std::isdigit(static_cast<unsigned char>(width.back()))) width += height.substr(unit);
  drawing::Length w;
  drawing::Length h;
  std::string error = drawing::parseLength(width, kSheetRule, w);
  if (error.empty()) error = drawing::parseLength(height, kSheetRule, h);
  if (!error.empty()) return error;
  // kSheetRule lets zero through for the sake of margins, so a page without width or height has to
  // be refused here.
  if (w.value <= 0 || h.value <= 0) return usage;
  l.page = {w, h};
  return {};
}

// "TOP,LEFT" or "H,V": two lengths.
std::string setPair(const std::string& value, const char* option, std::optional<std::pair<drawing::Length, drawing::Length>>& out) {
  // Splits at the first comma; a second comma stays in the second part and is left to parseLength.
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos) {
    return std::string(option) + " takes two lengths with a comma between, e.g. 15.15mm,4.65mm; not \"" + value +
           "\"";
  }
  // A copy of the shared rule, so that it carries the name of the option being set instead of
  // --page.
  drawing::LengthRule rule = kSheetRule;
  rule.option = option;
  drawing::Length a;
  drawing::Length b;
  std::string error = drawing::parseLength(value.substr(0, comma), rule, a);
  if (error.empty()) error = drawing::parseLength(value.substr(comma + 1), rule, b);
  if (!error.empty()) return error;
  // Stored in the order written, which resolveSheet relies on: top then left for margins, across
  // then down for the pitch.
  out = std::make_pair(a, b);
  return {};
}

// Giving the same mode twice is fine; a second, different one is refused whichever comes first.
std::string setMode(Mode mode, Options& o) {
  if (o.mode != Mode::Encode && o.mode != mode) {
    if (o.mode == Mode::Check || mode == Mode::Check) return "--check reads documents, not with --read or --scan";
    return "--read and --scan exclude each other";
  }
  o.mode = mode;
  return {};
}

// Stores one option's value and returns an error text, empty when it is accepted. Only the value
// itself is judged here, as later arguments may still change the rest. For options that take a
// value, a repeat replaces the earlier one.
std::string setOption(const OptionInfo& option, const std::string& value, Options& o, bool& formatGiven) {
  switch (option.id) {
    case Id::Format:
      for (const FormatName& f : kFormats) {
        if (value == f.name) {
          o.format = f.format;
          // Needed because Text is also the default: without this flag, checkReading could not
          // tell \"--read --format text\" from a plain --read, which writes hri.
          formatGiven = true;
          return {};
        }
      }
      return "unknown format \"" + value + "\" (" + formatList() + ")";
    case Id::Output: o.output = value; break;
    case Id::Batch: o.batch = value; break;
    case Id::Catalogue: o.catalogue = value; break;
    case Id::Hex: o.hex = true; break;
    case Id::Lint:
      if (value == "error") o.lint = LintMode::Error;
      else if (value == "warn") o.lint = LintMode::Warn;
      else if (value == "off") o.lint = LintMode::Off;
      else return "--lint takes error, warn or off, not \"" + value + "\"";
      o.lintGiven = true;
      break;
    case Id::Latin1: o.latin1 = true; break;
    case Id::Shortest: o.shortest = true; break;
    case Id::NoText: o.style.text = false; break;
    case Id::Help: o.help = true; break;
    case Id::Version: o.version = true; break;
    case Id::ListAis: o.listAis = true; break;
    case Id::Read: return setMode(Mode::Read, o);
    case Id::Scan: return setMode(Mode::Scan, o);
    case Id::Check: return setMode(Mode::Check, o);
    case Id::CodesIn: o.codesIn = true; break;
    case Id::AddCheckDigits: o.addCheckDigits = true; break;
    case Id::GsText:
      if (value.empty()) return "--gs-text takes the text that stands for GS, such as <GS>";
      o.gsText = value;
      break;
    case Id::Module: return setLength(value, kModuleRule, o.sizes.module);
    case Id::Height: return setLength(value, kHeightRule, o.sizes.height);
    case Id::Quiet: return setLength(value, kQuietRule, o.sizes.quiet);
    case Id::Bwr: return setLength(value, kBarReductionRule, o.sizes.barReduction);
    case Id::Gs1Logistic: o.sizes.gs1Logistic = true; break;
    case Id::Sheet: return setSheet(value, o);
    case Id::Page: return setPage(value, o);
    case Id::Margins: return setPair(value, "--margins", o.sheetLengths.margins);
    case Id::Pitch: return setPair(value, "--pitch", o.sheetLengths.pitch);
    case Id::Dpi: {
      int dpi = 0;
      if (!wholeNumber(value, drawing::kMinDpi, drawing::kMaxDpi, dpi)) {
        return "--dpi takes a whole number from " + std::to_string(drawing::kMinDpi) + " to " + std::to_string(drawing::kMaxDpi) +
               ", not \"" + value + "\"";
      }
      o.sizes.dpi = dpi;
      break;
    }
  }
  return {};
}

// Reading writes hri unless told otherwise; the symbol string's own forms
// (text, codes) and the data string (hex) only where there is a symbol.
std::string checkReading(Options& o, bool formatGiven) {
  // Options that belong to reading are refused here instead of being silently ignored when
  // encoding.
  if (o.mode == Mode::Encode) {
    if (o.codesIn) return "--codes-in is an input form of --read";
    if (o.format == Format::Hex) return "--format hex writes what --read finds; to encode hex data, use --hex";
    if (o.gsText) return "--gs-text names the separator of --scan's data";
    if (o.addCheckDigits && o.hex) return "--add-check-digits completes element strings; --hex data is taken as it is";
    return {};
  }
  if (o.mode == Mode::Check) {
    // The default format, Text, is already one that --check writes, so formatGiven plays no part
    // in this mode.
    if (o.format != Format::Text && o.format != Format::Json) return "--check writes text or json";
    if (o.hex || o.latin1 || o.codesIn || o.gsText || o.addCheckDigits || o.shortest) {
      return "--check reads documents, in no other form";
    }
    if (o.batch) return "--check takes the documents as arguments";
    return {};
  }
  const char* mode = o.mode == Mode::Read ? "--read" : "--scan";
  // Must come before the format checks below: a plain --scan still has Text here and would be
  // refused by the test for hri or json.
  if (!formatGiven) o.format = Format::Hri;
  if (o.hex) return std::string(mode) + " takes no --hex; --read --format hex writes data strings in hex";
  if (o.addCheckDigits) return std::string(mode) + " takes no --add-check-digits: what is read is not completed";
  if (o.shortest) return std::string(mode) + " takes no --shortest: it writes the symbol it reads";
  if (o.gsText && o.mode != Mode::Scan) return "--gs-text names the separator of --scan's data";
  if (o.mode == Mode::Scan && o.format != Format::Hri && o.format != Format::Json) {
    return "--scan writes hri or json";
  }
  if (isDrawn(o.format)) return std::string(mode) + " writes hri, hex, codes, text or json, not images";
  if (o.mode == Mode::Scan && (o.codesIn || o.latin1)) return "--scan reads scanner data as it comes, in no other form";
  if (o.codesIn && o.latin1) return "--codes-in and --latin1 are two input forms; give one";
  return {};
}

// Checks the options against each other and returns the first complaint, so the order decides
// which message a user with several mistakes sees.
std::string checkCombination(const Options& o) {
  if (o.batch && !o.inputs.empty()) return "give the inputs as arguments or with --batch, not both";
  // An empty string given as an argument counts as an input; only a command line with no input
  // arguments and no batch ends here.
  if (!o.batch && o.inputs.empty()) {
    const char* what = o.mode == Mode::Read    ? "symbol strings"
                       : o.mode == Mode::Scan  ? "scanner data"
                       : o.mode == Mode::Check ? "documents"
                                               : "element strings";
    return std::string("no input; give ") + what + (o.mode == Mode::Check ? " as arguments" : " as arguments, or --batch FILE");
  }
  if (o.hex && o.format == Format::Hri && effectiveLint(o) == LintMode::Off) {
    return "--format hri needs element strings; --hex data is split into them with --lint=error or --lint=warn";
  }
  // Tests whether --bwr was given, not its size, so even \"--bwr 0\" is refused with a format that
  // cannot use it.
  if (o.sizes.barReduction && o.format != Format::Pdf && o.format != Format::Eps && o.format != Format::Svg) {
    return std::string("--bwr narrows the bars of pdf, eps and svg; ") +
           (o.format == Format::Png ? "png is drawn in whole pixels"
            : o.format == Format::Zpl ? "a ZPL printer's darkness setting (~SD, ^MD) does that for zpl"
                                      : "--format " + std::string(formatName(o.format)) + " draws no bars");
  }
  const SheetLengths& sheet = o.sheetLengths;
  // The sheet checks stand before the return for formats that are not images, so that a stray
  // --page or --sheet is also refused with text or json.
  if (!o.sheet && (sheet.page || sheet.margins || sheet.pitch)) return "--page, --margins and --pitch go with --sheet";
  if (o.sheet && sheet.named && (sheet.page || sheet.margins || sheet.pitch)) {
    return "a named --sheet has its own page, margins and pitch; give --sheet COLSxROWS with them";
  }
  if (o.sheet && o.format != Format::Pdf) return "--sheet lays labels out on the pages of a PDF: give --format pdf";
  // What follows concerns the name of the output file, which only the image formats must have.
  if (!isImage(o.format)) return {};
  if (!o.output) return std::string("--format ") + formatName(o.format) + " needs --output FILE";
  int slots = 0;
  std::string error;
  // A false result means the name's pattern itself is malformed, and the reason is passed on as it
  // is.
  if (!output_files::countNumberSlots(*o.output, slots, error)) return error;
  // A batch counts as several even if its file holds one line, because it has not been read yet.
  // With \"label.png\" each image would go to the same name, so one %d is required; a PDF may go
  // without, as its labels can share one document.
  const bool several = o.batch || o.inputs.size() > 1;
  // A batch's PDF with a plain name: one document, a page a label.
  if (several && slots != 1 && o.format != Format::Pdf) {
    return "with --batch or several inputs, the output name needs exactly one %d for the input's number";
  }
  // Still needed after the check above, which lets through a single input and any PDF.
  if (slots > 1) return "the output name holds more than one %d";
  if (o.sheet && slots != 0) return "--sheet writes one PDF: give --output a name without %d";
  return {};
}

double mmOf(const drawing::Length& length, int dpi) {
  return drawing::isPhysical(length.unit) ? drawing::toMm(length) : length.value * drawing::kMmPerInch / dpi;
}

// The sheet's lengths at the label's resolution, and the cells laid out.
std::string resolveSheet(Options& o) {
  // Requires o.sheet to be set and o.style to hold the resolved sizes. Only lengths that were
  // given replace those in the request; the others keep what the stock or the request's defaults
  // put there.
  drawing::SheetRequest& r = *o.sheet;
  const SheetLengths& l = o.sheetLengths;
  const int dpi = o.style.dpi;
  if (l.page) {
    r.pageWidthMm = mmOf(l.page->first, dpi);
    r.pageHeightMm = mmOf(l.page->second, dpi);
  }
  if (l.margins) {
    // The first length of the pair is the top margin and the second the left one, as in
    // \"TOP,LEFT\".
    r.topMm = mmOf(l.margins->first, dpi);
    r.leftMm = mmOf(l.margins->second, dpi);
  }
  if (l.pitch) {
    // Here the first length is the horizontal step, so the pair runs across then down, unlike the
    // margins.
    r.pitchXMm = mmOf(l.pitch->first, dpi);
    r.pitchYMm = mmOf(l.pitch->second, dpi);
  }
  // The limit is checked in points, 72 to the inch, so a width of 210 mm is passed as about 595.3.
  // The cells are laid out only on a page that passes.
  std::string error = drawing::pageLimitError(drawing::VectorFormat::Pdf, r.pageWidthMm * 72 / drawing::kMmPerInch,
                                     r.pageHeightMm * 72 / drawing::kMmPerInch);
  if (error.empty()) error = drawing::layoutSheet(r, dpi, o.sheetLayout);
  return error;
}

}  // namespace

// The text belongs to the table of literals, so the pointer stays valid for the whole run and must
// not be freed.
const char* formatName(Format format) {
  for (const FormatName& f : kFormats) {
    if (f.format == format) return f.name;
  }
  return "";
}

// Returns at the first error with the options only partly filled in, so a caller must look at
// `error` before using them.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool optionsEnded = false;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Inputs and options may be mixed. A lone \"-\" and an empty argument are too short to be
    // options and count as inputs, as does everything after \"--\", which is how an input starting
    // with a dash is given.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      o.inputs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg[1] == '-') {
      const std::size_t eq = arg.find('=');
      // For \"--format=svg\" the '=' is at 8, so the name is the 6 characters from 2 on. Without
      // an '=' the name runs to the end.
      const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      const OptionInfo* option = byLong(name, parsed.error);
      if (option == nullptr) return parsed;
      std::string value;
      if (!option->valueName.empty()) {
        if (eq != std::string::npos) {
          // A value after '=' may be empty, and any further '=' in it is kept.
          value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
          // The next argument is taken whatever it looks like, so \"--batch -\" works; moving `i`
          // on keeps it from being read again as an input.
          value = args[++i];
        } else {
          parsed.error = "option --" + std::string(option->longName) + " needs a value";
          return parsed;
        }
      } else if (eq != std::string::npos) {
        parsed.error = "option --" + std::string(option->longName) + " takes no value";
        return parsed;
      }
      parsed.error = setOption(*option, value, o, formatGiven);
      if (!parsed.error.empty()) return parsed;
      continue;
    }
    // One argument can hold several short options: \"-xfcodes\" sets hex, then gives \"codes\" to
    // -f, the same as \"-x -f codes\".
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionInfo* option = byShort(arg[k]);
      if (option == nullptr) {
        parsed.error = std::string("unknown option -") + arg[k];
        return parsed;
      }
      std::string value;
      if (!option->valueName.empty()) {
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          parsed.error = std::string("option -") + arg[k] + " needs a value";
          return parsed;
        }
        // The rest of the argument was the value, so this ends the loop before its letters are
        // read as options. It comes after the error text above, which still needs arg[k].
        k = arg.size();
      }
      parsed.error = setOption(*option, value, o, formatGiven);
      if (!parsed.error.empty()) return parsed;
    }
  }
  // Help and version skip the checks below, so they work without any input. Since all arguments
  // have been walked by now, an unknown option beside --help is still an error.
  if (o.help || o.version) return parsed;
  if (o.listAis) {
    if (!o.inputs.empty() || o.batch) parsed.error = "--list-ais takes no inputs";
    return parsed;
  }
  // Runs before checkCombination because it may change the format to hri, and the checks there
  // depend on the format.
  parsed.error = checkReading(o, formatGiven);
  if (parsed.error.empty()) parsed.error = checkCombination(o);
  if (!parsed.error.empty() || !isDrawn(o.format)) return parsed;
  drawing::ResolvedSizes sizes = drawing::resolveSizes(o.sizes, mediumOf(o.format));
  parsed.error = sizes.error;
  parsed.notices = std::move(sizes.notices);
  // The next line replaces the whole style, so the choice made by --no-text has to be copied into
  // the resolved one first or it would be lost.
  sizes.style.text = o.style.text;
  o.style = sizes.style;
  // Only after o.style is replaced, because resolveSheet reads the resolution from it.
  if (parsed.error.empty() && o.sheet) parsed.error = resolveSheet(o);
  int slots = 0;
  std::string ignored;
  // True when the labels share one PDF: on sheets, or for several inputs and a name without %d. A
  // batch to \"labels.pdf\" is one document, to \"label-%d.pdf\" it is one file a label.
  // countNumberSlots must stand before the test of `slots`, which it fills in; checkCombination
  // has already reported any error in the name.
  o.oneDocument = o.format == Format::Pdf && o.output &&
                  (o.sheet || ((o.batch || o.inputs.size() > 1) && output_files::countNumberSlots(*o.output, slots, ignored) &&
                               slots == 0));
  return parsed;
}

std::string versionText() {
  return std::string("ean128 (Code EAN128) ") + EAN128_VERSION + "\n" +
         "Copyright (C) 2026 The Code EAN128 Authors.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string optionsHelp() {
  constexpr std::size_t kColumn = 24;  // where the descriptions start
  std::string text;
  for (const OptionInfo& o : kOptions) {
    // Six blanks are as wide as \"  -f, \", so the long names line up with or without a short one.
    std::string names = o.shortName == '\0' ? std::string("      ") : std::string("  -") + o.shortName + ", ";
    names += "--" + std::string(o.longName);
    if (!o.valueName.empty()) names += " " + std::string(o.valueName);
    // Pads to the column, or by two blanks when the names reach too far; without that case the
    // unsigned subtraction could wrap. \"  -f, --format FORMAT\" is 21 wide and gets 3 blanks; \"
    // --margins TOP,LEFT\" is 24 and gets 2, so its text starts at 26.
    names.append(names.size() + 2 > kColumn ? 2 : kColumn - names.size(), ' ');
    std::string_view help = o.help;
    // `first` makes the loop run once even for an empty help text, so the option's name is still
    // printed. Further lines start with blanks up to the column.
    for (bool first = true; !help.empty() || first; first = false) {
      const std::size_t end = help.find('\n');
      text += (first ? names : std::string(kColumn, ' ')) + std::string(help.substr(0, end)) + "\n";
      help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
    }
  }
  return text;
}

std::string helpText() {
  // In these raw strings a backslash is printed as it stands, and a closing parenthesis directly
  // followed by a double quote would end the text early. The options and label stocks are inserted
  // from their tables; the rest, examples included, has to be kept in step by hand.
  return R"(Usage: ean128 [OPTION]... ELEMENT-STRINGS...
  or:  ean128 [OPTION]... --batch FILE
  or:  ean128 --read [OPTION]... SYMBOL-STRINGS...
  or:  ean128 --scan [OPTION]... SCANNER-DATA...
  or:  ean128 --check [OPTION]... DOCUMENTS...
  or:  ean128 --list-ais [--catalogue FILE]
Encode GS1 element strings as GS1-128 symbols: the text for the "Code 128"
bar-code font, an image, a label at its true size or a ZPL label. Read such
symbol strings back, or what a scanner sends.

Input, one symbol per argument or per line of a batch:
  (01)09501101530003(17)260131(10)ABC123
In a value, write \( and \) for parentheses and \\ for a backslash. Values
are checked against the catalogue (ais.txt) and GS1's rules, GS1-128's own
included: 48 data characters in one symbol, 165 mm wide on paper. A key one
digit short of its check digit is refused unless --add-check-digits;
--lint=warn reports GS1's findings and still encodes, --lint=off leaves
them out.

Options:
)" + optionsHelp() +
         R"(
Label stocks for --sheet:
)" + drawing::sheetList() + R"(
Exit status: 0 all inputs encoded or read (warnings included); 1 some input
invalid or some output not written; 2 usage error, or the catalogue or batch
file cannot be read. --check: 0 every symbol clean, 1 some symbol faulty, 2
some document unreadable (the others are still checked).

Examples:
  $ ean128 '(01)09501101530003(10)ABC123'
  $ ean128 --format codes --batch labels.txt > codes.txt
  $ ean128 --format png --output 'label-%d.png' --batch labels.txt
  $ ean128 -f pdf --gs1-logistic -o label.pdf '(00)009501101530000007'
  $ ean128 -f pdf -m 0.2mm --height 9mm --sheet a4-24 -o sheet.pdf -b labels.txt
  $ ean128 -f zpl --dpi 203 -m 0.5mm --height 20mm -b labels.txt > labels.zpl
  $ ean128 --read 'ÒÏ!)R+!U #1:!?*ÍABC123LÓ'
  (01)09501101530003(17)260131(10)ABC123
  $ ean128 --read --codes-in --format hex '209 65 66 204 207 44 205 51 87 211'
  4142CF313233
  $ ean128 --read --codes-in '209 207 49 48 65 66 67 49 50 51 76 211'
  ean128: argument 1: position 11: check character is 'L' (value 44), the
  symbols give 101
  $ zbarimg --raw label.png | ean128 --scan --batch -

The manual, man ean128, describes every option, GS1's checks, sizes and
output files in full.
)";
}

}  // namespace cli
