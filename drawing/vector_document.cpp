/*
 * Writes PDF and EPS as text, gathering a page's drawing in content_ and copying it to the
 * caller's string when the page ends. addLabel marks in glyphs_ the characters it draws, and
 * endPage writes the glyph definitions they need. For PDF, object notes where each object begins
 * in offsets_, and finish turns those offsets into the cross-reference table. The order is
 * beginPage, addLabel, endPage, then finish, with the first three repeated for each PDF page.
 */
#include "drawing/vector_document.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "drawing/caption_outlines.h"
#include "drawing/page_limits.h"
#include "encoder/bar_walk.h"

namespace drawing {
namespace {

// PDF's objects that every document has; pages and glyphs follow.
constexpr long long kCatalog = 1;
// The object texts below also write these numbers as literals, such as "/Pages 2 0 R" and "/F1 5 0
// R", so both must change together.
constexpr long long kPages = 2;
constexpr long long kResources = 3;
constexpr long long kInfo = 4;
constexpr long long kTextFont = 5;
// The constructor makes one offset slot for each fixed object, five in all, so the first number
// handed out later is 6.
constexpr long long kFirstFree = 6;

// The caption is drawn as outlines; the same text goes over it unpainted
// (render mode 3) in Courier, which every reader has, so that it can be
// searched and copied. Courier advances 0.6 of its size, the caption font
// 1233/2048: stretched to match, a selection covers the drawn glyphs.
constexpr double kCourierAdvance = 0.6;

// "12", "12.25", "-0.5": at most four decimals, no trailing zeros.
void number(double value, std::string& out) {
  char text[48];
  // to_chars ignores the locale, so the decimal mark is a point, as PDF and PostScript require.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  char* last = end;
  while (last > text && last[-1] == '0') --last;
  if (last > text && last[-1] == '.') --last;
  // -0.00001 is printed as "-0.0000" and trimmed to "-0"; it is written as a plain 0.
  if (last - text == 2 && text[0] == '-' && text[1] == '0') {
    out += '0';
    return;
  }
  out.append(text, last);
}

void numbers(std::initializer_list<double> values, std::string& out) {
  for (double v : values) {
    number(v, out);
    out += ' ';
  }
}

// Characters outside this range, space included, get no glyph, but addLabel still moves the pen
// for them.
bool drawnCode(unsigned char c) { return c > 32 && c < 127; }

// The PDF operators the pages and glyphs use, for PostScript.
constexpr const char* kEpsProlog =
    "/m {moveto} bind def /l {lineto} bind def /c {curveto} bind def /h {closepath} bind def\n"
    "/f {fill} bind def /g {setgray} bind def /q {gsave} bind def /Q {grestore} bind def\n"
    "/cm {[7 1 roll] concat} bind def\n"
    "/re {4 2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath} bind def\n";

}  // namespace

VectorDocument::VectorDocument(VectorFormat format, int dpi)
    : format_(format), pointsPerPixel_(72.0 / dpi), offsets_(kFirstFree - 1, 0) {}

// Opens the content with a matrix that scales pixels to points and turns y downward. At 72 dpi a
// page 100 pixels high gets "1 0 0 -1 0 100", which puts pixel (0, 0) 100 points up, at the top
// left.
void VectorDocument::beginPage(double width, double height) {
  width_ = width;
  height_ = height;
  content_.clear();
  // Pixels from the top left, as the layout counts them.
  numbers({pointsPerPixel_, 0, 0, -pointsPerPixel_, 0, height * pointsPerPixel_}, content_);
  content_ += "cm\n";
}

void VectorDocument::addLabel(std::string_view symbol, std::string_view caption, const ImageStyle& style,
                              long long left, long long top) {
  // barsOf sets modules to the symbol's width, which the layout is computed from.
  long long modules = 0;
  const std::vector<encoder::Bar> bars = encoder::barsOf(symbol, modules);
  const ImageLayout layout = layoutImage(modules, caption.size(), style);
  const auto x0 = static_cast<double>(left);
  const auto y0 = static_cast<double>(top);
  content_ += "1 g ";
  numbers({x0, y0, static_cast<double>(layout.width), static_cast<double>(layout.height)}, content_);
  content_ += "re f 0 g\n";
  const double bwr = style.barReduction;
  const double barsTop = y0 + static_cast<double>(layout.barsTop);
  const auto barsHeight = static_cast<double>(layout.barsHeight);
  for (const encoder::Bar& bar : bars) {
    // Half the reduction comes off each side, so the bar's centre stays put. A bar of 2 modules at
    // 3 pixels each, reduced by 1, is 5 pixels wide and starts half a pixel later.
    const double x = x0 + static_cast<double>(layout.barsLeft + bar.x * style.module) + bwr / 2;
    numbers({x, barsTop, static_cast<double>(bar.width) * style.module - bwr, barsHeight}, content_);
    content_ += "re\n";
  }
  // The bars form one path, painted by this single fill.
  content_ += "f\n";
  if (!layout.text) return;
  // Centred as a whole on the label, glyph after glyph, unhinted.
  const double scale = static_cast<double>(layout.fontPixels) / kCaptionUnitsPerEm;
  const double advance = kCaptionAdvance * scale;
  // Ten characters advancing 6 pixels each on a label 100 pixels wide start at 50 - 30 = 20.
  double pen = x0 + static_cast<double>(layout.width) / 2 - advance * static_cast<double>(caption.size()) / 2;
  const double baseline = y0 + static_cast<double>(layout.textBaseline);
  for (const char ch : caption) {
    const auto c = static_cast<unsigned char>(ch);
    if (drawnCode(c)) {
      // A positive number is left alone: that glyph went out with an earlier PDF page and is used
      // again.
      if (glyphs_[c - 32] == 0) glyphs_[c - 32] = -1;  // wanted; given its object at endPage
      content_ += "q ";
      // The page matrix turns y downward, so the negative scale turns the outlines upright again.
      numbers({scale, 0, 0, -scale, pen, baseline}, content_);
      content_ += "cm ";
      // PDF paints a form object by its resource name; EPS calls the procedure that endPage
      // defines in the prolog.
      if (format_ == VectorFormat::Pdf) content_ += "/g" + std::to_string(c) + " Do Q\n";
      else content_ += "g" + std::to_string(c) + " Q\n";
    }
    pen += advance;
  }
  if (format_ != VectorFormat::Pdf) return;
  content_ += "BT 3 Tr /F1 ";
  number(static_cast<double>(layout.fontPixels), content_);
  content_ += " Tf ";
  // 1233/2048 is about 0.602, and divided by 0.6 it gives a stretch of about 1.0034.
  const double stretch = static_cast<double>(kCaptionAdvance) / kCaptionUnitsPerEm / kCourierAdvance;
  // The pen now stands after the last character, so the whole caption's advance is taken off to
  // return to its start.
  numbers({stretch, 0, 0, -1, pen - advance * static_cast<double>(caption.size()), baseline}, content_);
  content_ += "Tm (";
  for (const char ch : caption) {
    // These three have a meaning of their own inside a PDF string: "(01)" must be written
    // "\(01\)".
    if (ch == '(' || ch == ')' || ch == '\\') content_ += '\\';
    content_ += ch;
  }
  content_ += ") Tj ET\n";
}

// Call this just before the object's text is appended, with its slot already in offsets_. The
// caller's string may hold earlier bytes, so only what this call has added counts: with written_
// 1000, callStart_ 200 and out at 250 bytes, the offset is 1050.
void VectorDocument::object(long long number, std::string& out) {
  offsets_[static_cast<std::size_t>(number - 1)] = written_ + static_cast<long long>(out.size() - callStart_);
  out += std::to_string(number) + " 0 obj\n";
}

// Takes the next free object number and stores it over the -1 mark, so later pages do not write
// the glyph again. The fill operator is part of path, because /Length must count every byte of the
// stream.
void VectorDocument::glyphObject(int code, std::string& out) {
  const long long n = static_cast<long long>(offsets_.size()) + 1;
  offsets_.push_back(0);
  glyphs_[static_cast<std::size_t>(code - 32)] = n;
  const std::string path = std::string(kCaptionOutlines[code - 32]) + " f\n";
  object(n, out);
  out += "<< /Type /XObject /Subtype /Form /BBox [" + std::to_string(kCaptionBox[0]) + " " +
         std::to_string(kCaptionBox[1]) + " " + std::to_string(kCaptionBox[2]) + " " +
         std::to_string(kCaptionBox[3]) + "] /Length " + std::to_string(path.size()) + " >>\nstream\n" + path +
         "endstream\nendobj\n";
}

void VectorDocument::endPage(std::string& out) {
  const std::size_t start = out.size();
  callStart_ = start;
  const double w = width_ * pointsPerPixel_;
  const double h = height_ * pointsPerPixel_;
  if (format_ == VectorFormat::Eps) {
    out += "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: ean128\n%%BoundingBox: 0 0 ";
    // Rounding up makes the whole-point box cover the page, while the 1e-9 stops a rounding error
    // such as 72.0000000001 from giving 73.
    out += std::to_string(static_cast<long long>(std::ceil(w - 1e-9))) + " " +
           std::to_string(static_cast<long long>(std::ceil(h - 1e-9))) + "\n";
    out += "%%HiResBoundingBox: 0 0 ";
    numbers({w, h}, out);
    // numbers leaves a space at the end, which becomes the line break.
    out.back() = '\n';
    out += "%%LanguageLevel: 2\n%%Pages: 1\n%%EndComments\n%%BeginProlog\n";
    out += kEpsProlog;
    // The procedures must be defined before the content that calls them, and content_ is complete
    // by now, so the used glyphs are known.
    for (int code = 33; code < 127; ++code) {
      if (glyphs_[static_cast<std::size_t>(code - 32)] == 0) continue;
      out += "/g" + std::to_string(code) + " {" + kCaptionOutlines[code - 32] + " f} bind def\n";
    }
    out += "%%EndProlog\n%%Page: 1 1\n";
    out += content_;
    out += "showpage\n%%EOF\n";
    // EPS has no object numbers; this entry only lets pages() count the page.
    pageObjects_.push_back(1);
    written_ += static_cast<long long>(out.size() - start);
    return;
  }
  // Nothing has been written before the first page, so the header and these fixed objects go out
  // once. The page tree and the resources wait for finish, when the pages and glyphs are known.
  if (written_ == 0) {
    out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    object(kCatalog, out);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    object(kInfo, out);
    out += "<< /Creator (ean128) /Producer (ean128) >>\nendobj\n";
    object(kTextFont, out);
    out += "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>\nendobj\n";
  }
  for (int code = 33; code < 127; ++code) {
    // New glyphs go first, since glyphObject takes its numbers from the size of offsets_, just as
    // the page does below.
    if (glyphs_[static_cast<std::size_t>(code - 32)] < 0) glyphObject(code, out);
  }
  const long long page = static_cast<long long>(offsets_.size()) + 1;
  const long long contents = page + 1;
  // Both slots are added before object is called, because it writes into an existing one.
  offsets_.push_back(0);
  offsets_.push_back(0);
  object(page, out);
  out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  numbers({w, h}, out);
  out += "] /Resources 3 0 R /Contents " + std::to_string(contents) + " 0 R >>\nendobj\n";
  object(contents, out);
  out += "<< /Length " + std::to_string(content_.size()) + " >>\nstream\n" + content_ + "endstream\nendobj\n";
  pageObjects_.push_back(page);
  written_ += static_cast<long long>(out.size() - start);
}

void VectorDocument::finish(std::string& out) {
  if (format_ == VectorFormat::Eps) return;
  const std::size_t start = out.size();
  callStart_ = start;
  // Pages already refer to objects 2 and 3. PDF allows that, since a reader finds objects through
  // the table and not by their order.
  object(kPages, out);
  out += "<< /Type /Pages /Count " + std::to_string(pageObjects_.size()) + " /Kids [";
  for (long long p : pageObjects_) out += std::to_string(p) + " 0 R ";
  out += "] >>\nendobj\n";
  object(kResources, out);
  out += "<< /XObject <<";
  for (int code = 33; code < 127; ++code) {
    const long long n = glyphs_[static_cast<std::size_t>(code - 32)];
    if (n > 0) out += " /g" + std::to_string(code) + " " + std::to_string(n) + " 0 R";
  }
  out += " >> /Font << /F1 5 0 R >> >>\nendobj\n";
  const long long xref = written_ + static_cast<long long>(out.size() - start);
  // The table begins with the entry for object 0, which is never in use, so it has one entry more
  // than offsets_.
  out += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (long long offset : offsets_) {
    char entry[24];
    // An entry must be exactly 20 bytes, because readers compute its position; the space before
    // the newline makes up the last one.
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  written_ += static_cast<long long>(out.size() - start);
}

ImageLayout labelLayout(std::string_view symbol, std::string_view caption, const ImageStyle& style) {
  long long modules = 0;
  encoder::barsOf(symbol, modules);
  return layoutImage(modules, caption.size(), style);
}

bool vectorImage(VectorFormat format, std::string_view symbol, std::string_view caption, const ImageStyle& style,
                 std::string& bytes, std::string& error) {
  const ImageLayout layout = labelLayout(symbol, caption, style);
  const double pointsPerPixel = 72.0 / style.dpi;
  // The limit is tested before any drawing, so bytes keeps its old content when the page is too
  // large.
  error = pageLimitError(format, static_cast<double>(layout.width) * pointsPerPixel,
                         static_cast<double>(layout.height) * pointsPerPixel);
  if (!error.empty()) return false;
  VectorDocument doc(format, style.dpi);
  doc.beginPage(static_cast<double>(layout.width), static_cast<double>(layout.height));
  doc.addLabel(symbol, caption, style, 0, 0);
  bytes.clear();
  doc.endPage(bytes);
  doc.finish(bytes);
  return true;
}

}  // namespace drawing
