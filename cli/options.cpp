#include "cli/options.h"

#include <charconv>
#include <string_view>

#include "output_files/file_pattern.h"

#ifndef EAN128_VERSION
#define EAN128_VERSION "unknown"
#endif

namespace cli {
namespace {

enum class Id {
  Format, Output, Batch, Catalogue, Hex, Lint, Latin1, Module, Height, Quiet, Dpi, Gs1Logistic, NoText, Help, Version,
  Read, Scan, CodesIn, Bwr, AddCheckDigits, GsText, Check
};

struct OptionInfo {
  Id id;
  char shortName;  // '\0': long form only
  std::string_view longName;
  bool takesValue;
};

constexpr OptionInfo kOptions[] = {
    {Id::Format, 'f', "format", true},      {Id::Output, 'o', "output", true},
    {Id::Batch, 'b', "batch", true},        {Id::Catalogue, 'c', "catalogue", true},
    {Id::Hex, 'x', "hex", false},           {Id::Lint, '\0', "lint", true},
    {Id::Latin1, '\0', "latin1", false},
    {Id::Module, 'm', "module", true},      {Id::Height, '\0', "height", true},
    {Id::Quiet, '\0', "quiet", true},       {Id::Dpi, '\0', "dpi", true},
    {Id::Gs1Logistic, '\0', "gs1-logistic", false},
    {Id::NoText, '\0', "no-text", false},   {Id::Help, 'h', "help", false},
    {Id::Version, 'V', "version", false},   {Id::Read, 'r', "read", false},
    {Id::Scan, '\0', "scan", false},        {Id::CodesIn, '\0', "codes-in", false},
    {Id::Bwr, '\0', "bwr", true},
    {Id::AddCheckDigits, '\0', "add-check-digits", false},
    {Id::GsText, '\0', "gs-text", true},
    {Id::Check, '\0', "check", false},
};

struct FormatName {
  Format format;
  const char* name;
};

constexpr FormatName kFormats[] = {
    {Format::Text, "text"}, {Format::Codes, "codes"}, {Format::Hri, "hri"}, {Format::Hex, "hex"},
    {Format::Json, "json"}, {Format::Svg, "svg"},     {Format::Png, "png"}, {Format::Pdf, "pdf"},
    {Format::Eps, "eps"},   {Format::Zpl, "zpl"},
};

std::string formatList() {
  std::string list;
  const std::size_t n = std::size(kFormats);
  for (std::size_t k = 0; k < n; ++k) {
    list += std::string(k == 0 ? "" : k + 1 == n ? " or " : ", ") + kFormats[k].name;
  }
  return list;
}

constexpr LengthRule kModuleRule{"--module", false, false, kMaxModule, 10, 0};
constexpr LengthRule kHeightRule{"--height", true, false, kMaxHeight, 1000, kMaxHeight};
constexpr LengthRule kQuietRule{"--quiet", true, true, 1000, 100, 100};
// Less than a module: the resolved sizes check that.
constexpr LengthRule kBarReductionRule{"--bwr", true, true, kMaxModule, 10, 1, true};

std::string setLength(const std::string& value, const LengthRule& rule, std::optional<Length>& out) {
  Length length;
  std::string error = parseLength(value, rule, length);
  if (error.empty()) out = length;
  return error;
}

const OptionInfo* byShort(char c) {
  for (const OptionInfo& o : kOptions) {
    if (o.shortName == c) return &o;
  }
  return nullptr;
}

const OptionInfo* byLong(std::string_view name) {
  for (const OptionInfo& o : kOptions) {
    if (o.longName == name) return &o;
  }
  return nullptr;
}

bool wholeNumber(std::string_view text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

std::string setMode(Mode mode, Options& o) {
  if (o.mode != Mode::Encode && o.mode != mode) {
    if (o.mode == Mode::Check || mode == Mode::Check) return "--check reads documents, not with --read or --scan";
    return "--read and --scan exclude each other";
  }
  o.mode = mode;
  return {};
}

std::string setOption(const OptionInfo& option, const std::string& value, Options& o, bool& formatGiven) {
  switch (option.id) {
    case Id::Format:
      for (const FormatName& f : kFormats) {
        if (value == f.name) {
          o.format = f.format;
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
    case Id::NoText: o.style.text = false; break;
    case Id::Help: o.help = true; break;
    case Id::Version: o.version = true; break;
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
    case Id::Dpi: {
      int dpi = 0;
      if (!wholeNumber(value, kMinDpi, kMaxDpi, dpi)) {
        return "--dpi takes a whole number from " + std::to_string(kMinDpi) + " to " + std::to_string(kMaxDpi) +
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
  if (o.mode == Mode::Encode) {
    if (o.codesIn) return "--codes-in is an input form of --read";
    if (o.format == Format::Hex) return "--format hex writes what --read finds; to encode hex data, use --hex";
    if (o.gsText) return "--gs-text names the separator of --scan's data";
    if (o.addCheckDigits && o.hex) return "--add-check-digits completes element strings; --hex data is taken as it is";
    return {};
  }
  if (o.mode == Mode::Check) {
    if (o.format != Format::Text && o.format != Format::Json) return "--check writes text or json";
    if (o.hex || o.latin1 || o.codesIn || o.gsText || o.addCheckDigits) {
      return "--check reads documents, in no other form";
    }
    if (o.batch) return "--check takes the documents as arguments";
    return {};
  }
  const char* mode = o.mode == Mode::Read ? "--read" : "--scan";
  if (!formatGiven) o.format = Format::Hri;
  if (o.hex) return std::string(mode) + " takes no --hex; --read --format hex writes data strings in hex";
  if (o.addCheckDigits) return std::string(mode) + " takes no --add-check-digits: what is read is not completed";
  if (o.gsText && o.mode != Mode::Scan) return "--gs-text names the separator of --scan's data";
  if (o.mode == Mode::Scan && o.format != Format::Hri && o.format != Format::Json) {
    return "--scan writes hri or json";
  }
  if (isDrawn(o.format)) return std::string(mode) + " writes hri, hex, codes, text or json, not images";
  if (o.mode == Mode::Scan && (o.codesIn || o.latin1)) return "--scan reads scanner data as it comes, in no other form";
  if (o.codesIn && o.latin1) return "--codes-in and --latin1 are two input forms; give one";
  return {};
}

std::string checkCombination(const Options& o) {
  if (o.batch && !o.inputs.empty()) return "give the inputs as arguments or with --batch, not both";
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
  if (o.sizes.barReduction && o.format != Format::Pdf && o.format != Format::Eps && o.format != Format::Svg) {
    return std::string("--bwr narrows the bars of pdf, eps and svg; ") +
           (o.format == Format::Png ? "png is drawn in whole pixels"
            : o.format == Format::Zpl ? "a ZPL printer's darkness setting (~SD, ^MD) does that for zpl"
                                      : "--format " + std::string(formatName(o.format)) + " draws no bars");
  }
  if (!isImage(o.format)) return {};
  if (!o.output) return std::string("--format ") + formatName(o.format) + " needs --output FILE";
  int slots = 0;
  std::string error;
  if (!countNumberSlots(*o.output, slots, error)) return error;
  const bool several = o.batch || o.inputs.size() > 1;
  if (several && slots != 1) {
    return "with --batch or several inputs, the output name needs exactly one %d for the input's number";
  }
  if (slots > 1) return "the output name holds more than one %d";
  return {};
}

Medium mediumOf(Format format) {
  if (format == Format::Zpl) return Medium::Zpl;
  return isVector(format) ? Medium::Print : Medium::Image;
}

}  // namespace

const char* formatName(Format format) {
  for (const FormatName& f : kFormats) {
    if (f.format == format) return f.name;
  }
  return "";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool optionsEnded = false;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
      const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      const OptionInfo* option = byLong(name);
      if (option == nullptr) {
        parsed.error = "unknown option --" + name;
        return parsed;
      }
      std::string value;
      if (option->takesValue) {
        if (eq != std::string::npos) {
          value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          parsed.error = "option --" + name + " needs a value";
          return parsed;
        }
      } else if (eq != std::string::npos) {
        parsed.error = "option --" + name + " takes no value";
        return parsed;
      }
      parsed.error = setOption(*option, value, o, formatGiven);
      if (!parsed.error.empty()) return parsed;
      continue;
    }
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionInfo* option = byShort(arg[k]);
      if (option == nullptr) {
        parsed.error = std::string("unknown option -") + arg[k];
        return parsed;
      }
      std::string value;
      if (option->takesValue) {
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          parsed.error = std::string("option -") + arg[k] + " needs a value";
          return parsed;
        }
        k = arg.size();
      }
      parsed.error = setOption(*option, value, o, formatGiven);
      if (!parsed.error.empty()) return parsed;
    }
  }
  if (o.help || o.version) return parsed;
  parsed.error = checkReading(o, formatGiven);
  if (parsed.error.empty()) parsed.error = checkCombination(o);
  if (!parsed.error.empty() || !isDrawn(o.format)) return parsed;
  ResolvedSizes sizes = resolveSizes(o.sizes, mediumOf(o.format));
  parsed.error = sizes.error;
  parsed.notices = std::move(sizes.notices);
  sizes.style.text = o.style.text;
  o.style = sizes.style;
  return parsed;
}

std::string versionText() { return std::string("ean128 (Code EAN128) ") + EAN128_VERSION + "\n"; }

std::string helpText() {
  return R"(Usage: ean128 [OPTION]... ELEMENT-STRINGS...
  or:  ean128 [OPTION]... --batch FILE
  or:  ean128 --read [OPTION]... SYMBOL-STRINGS...
  or:  ean128 --scan [OPTION]... SCANNER-DATA...
  or:  ean128 --check [OPTION]... DOCUMENTS...
Encode GS1 element strings as GS1-128 symbols: the text for the "Code 128"
bar-code font, its character codes, the normalised human-readable text, an
SVG or PNG image of the bars, a PDF or EPS file at its true size, or a ZPL
label for a thermal printer. Read such symbol strings back, or what a
scanner sends, into element strings.

Input, one symbol per argument or per line of a batch:
  (01)09501101530003(17)260131(10)ABC123
Each AI is looked up in the catalogue "ais.txt" and its value checked as the
field dialog checks it: exact length when fixed, at most the maximum when
variable, digits only unless alphanumeric, characters of codes 32 to 126.
Where the AI has a check digit, a value of its length gets the digit
appended; one character longer, its last digit is verified. In a value,
write \( and \) for parentheses and \\ for a backslash.

Then GS1's rules apply to what is encoded, from GS1's Barcode Syntax
Dictionary built into the program:
  - every AI is one of the dictionary's;
  - character sets: digits, GS1's set of 82 (no space, none of # $ @ [ \ ]
    ^ ` { | } ~), the set of 39 for (8010), base64url for (8030);
  - the length of every part of a value, optional parts included;
  - the content: check digits and check character pairs, dates and times,
    ISO 3166 country codes, ISO 4217 currencies, IBANs, percent-encoding,
    package and media types, coupon codes and the rest of the dictionary's
    checks. A GS1 Company Prefix is checked for its form only (at least 4
    digits): GS1's prefix data is not public, so an unassigned prefix passes;
  - the message: an AI that needs another ((21) needs (01), (03) or (8006)),
    AIs that exclude each other ((01) and (37)), the same AI twice with
    different values, and (8030) with the serial parts of what it signs.
A 13-digit value to (01), (02) or (03) that ends in its own check digit is
reported as a warning: a GTIN-13 is written "0" followed by its 13 digits.
Use --lint=warn or --lint=off to relax the checks.
FNC1 follows every element string except the last, unless its AI is of
predefined length in GS1's table (in the dictionary: 00-03, 11-13, 15-17,
20, 31nn-36nn, 410-417) and its value has that length, whatever the
catalogue says.

Options:
  -f, --format FORMAT  text (default): the symbol string, one line per input,
                         as UTF-8 of its Latin-1 characters (the clipboard's);
                         codes: its character codes in decimal, one space
                         apart; hri: the human-readable text, check digits
                         included; hex (--read): the data string, as --hex
                         takes it; json: one JSON object per input (JSON
                         Lines): the HRI, data string, symbol, element
                         strings with their titles and GS1's findings, or
                         the error; svg, png: an image, written to --output;
                         pdf, eps: the label at its true size, to --output;
                         zpl: a ZPL II label (^XA ... ^XZ) per input, one
                         after another, like the text formats
      --latin1         text: write raw 8-bit bytes instead of UTF-8
  -x, --hex            inputs are raw data strings in hex, FNC1 being CF
                         (e.g. CF3130414243), encoded as the window does;
                         their images have no human-readable line
      --lint MODE      what GS1's findings do: error (the default) refuses the
                         input; warn reports them and still encodes; off
                         applies the catalogue's rules only (for a catalogue
                         of one's own). --hex data stays raw unless MODE is
                         given; then it is split into element strings and
                         checked the same way
  -b, --batch FILE     read one input per line from FILE ("-": standard
                         input); every line is processed
  -o, --output FILE    text formats: write all output to FILE instead of
                         standard output; svg, png, pdf, eps: the file;
                         with --batch or several inputs a name in which %d
                         stands for the line (or argument) number, %% for
                         a %; "-" or /dev/stdout is standard output (then
                         one input only)
  -c, --catalogue FILE  the AI catalogue to use; by default the first
                         "ais.txt" found: beside the program, then in
                         code-ean128/ of $XDG_DATA_HOME (~/.local/share),
                         of each of $XDG_DATA_DIRS (/usr/local/share and
                         /usr/share), of <program>/../share, and of the
                         install prefix's share
  -m, --module SIZE    module (narrowest bar) width: 2 or 2px (pixels),
                         0.5mm, 0.02in or 1.44pt; at most 100 pixels at
                         --dpi (8.46 mm at 300 dpi, 1.05 mm at 2400), in
                         zpl 10 dots (1.25 mm at 203 dpi, 0.41 mm at 600)
      --height SIZE    bar height: pixels (1-10000), mm, in, pt (up to
                         1000 mm) or modules (50x)
      --quiet SIZE     quiet zone on each side (10x); 0 for none
      --dpi N          resolution, 72-2400, that turns mm, in and pt into
                         whole pixels (zpl: the printer's 203, 300 or 600)
      --bwr SIZE       bar width reduction, pdf, eps and svg: every bar is
                         that much narrower, every space that much wider
                         (px of --dpi, mm, in, pt, or x: a fraction of the
                         module); pdf and eps default to half a pixel, which
                         prints exact on printers that paint every pixel a
                         bar touches and on those that paint pixels whose
                         centre it covers; set the press's ink spread
                         (0.02mm), or 0 for the bars at their full width
      --gs1-logistic   GS1's logistic label: X = 0.495 mm rounded up to
                         whole pixels, bars 31.75 mm, quiet zones of 10
                         modules; own sizes outside GS1's range are warned of
      --no-text        no human-readable line under the bars
  -r, --read           inputs are symbol strings, in the text format's form
                         (--latin1: raw bytes; --codes-in: decimal codes);
                         all of Code 128 is read (starts A, B and C, code
                         sets, SHIFT, FNC1 to FNC4, check and stop) and a
                         broken string is told what is wrong and where.
                         Formats: hri (default, with GS1's checks as
                         --lint says), hex, codes, text, json
      --codes-in       --read: inputs are codes, "210 207 33 ... 211"
      --scan           inputs are what a scanner sends: an optional ]C1
                         (or ]d2, ]Q3, ]e0), then the element strings with
                         GS between them, as byte 1D or typed \x1D or <GS>.
                         Formats: hri (default), json
      --check          inputs are documents (.odt, .fodt, .docx, .pdf):
                         each run of text in the "Code 128" font is read
                         back as a symbol string, one line each with its
                         file and place: the HRI (GS1's checks as --lint
                         says), or what is wrong: a character that is no
                         symbol character and what it probably was, a
                         broken symbol, part of it in another font, two
                         symbols in one run, a justified paragraph, letter
                         spacing or kerning; in a PDF also a run split over
                         two lines, ink in the quiet zone, a "Code 128"
                         font of other widths, and each symbol as zbar
                         reads the page at 300 dpi. Formats: text
                         (default), json
  -h, --help           show this help and exit
  -V, --version        show the version and exit

Sizes: a bare number is pixels; the default sizes are 2 px by
60 px for svg and png, 0.5 mm by 15 mm for pdf, eps and zpl. A module is a
whole number of pixels (or printer dots), so that no bar varies in width;
when that moves X by more than 5%, standard error says the X printed. The
resolution is --dpi, 300 by default; an svg or png sized in pixels alone
keeps 96 dpi, so that it shows on screen at its size in pixels. PNG files carry
their resolution, SVG files their size in mm, PDF and EPS files are that
size; a pixel of pdf and eps is 1/dpi inch. A ZPL label puts the caption
in the printer's font 0; a failed input gives no label.

Files are written whole or not at all: when a write fails the old file
stays as it was. A file with other hard links, or in a directory the user
may not write, is rewritten in place once its new content is complete and
room for it is reserved; a crash or kill -9 during that copy can leave it
part new. Devices and FIFOs are written into; a symlink writes through to
its file. When a line of a numbered image batch fails, an image
of its number left by an earlier run is removed, so the directory holds
this run's images only. With the text formats every input gives exactly
one output line, an empty one where the input failed, so outputs stay
aligned with inputs; each failure is reported on standard error with its
line or argument number.

Exit status: 0 all inputs encoded or read (warnings included); 1 some input
invalid or some output not written; 2 usage error, or the catalogue or batch
file cannot be read. --check: 0 every symbol whole and clean (a document
without "Code 128" text is clean), 1 some symbol not, 2 some document could
not be read (the others are still checked).

Examples:
  $ ean128 '(01)09501101530003(10)ABC123'
  $ ean128 --format codes --batch labels.txt > codes.txt
  $ ean128 --format png --output 'label-%d.png' --batch labels.txt
  $ ean128 -f pdf --gs1-logistic -o label.pdf '(00)009501101530000007'
  $ ean128 -f zpl --dpi 203 -m 0.5mm --height 20mm -b labels.txt > labels.zpl
  $ ean128 --read 'ÒÏ!)R+!U #1:!?*ÍABC123LÓ'
  (01)09501101530003(17)260131(10)ABC123
  $ ean128 --read --codes-in --format hex '209 65 66 204 207 44 205 51 87 211'
  4142CF313233
  $ ean128 --read --codes-in '209 207 49 48 65 66 67 49 50 51 76 211'
  ean128: argument 1: position 11: check character is 'L' (value 44), the
  symbols give 101
  $ zbarimg --raw label.png | ean128 --scan --batch -
  $ ean128 --check labels.odt
  labels.odt: paragraph 2, after "Lot 42": (01)09501101530003(10)ABC123
)";
}

}  // namespace cli
