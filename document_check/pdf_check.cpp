#include "document_check/pdf_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <zbar.h>

#include "document_check/document_text.h"
#include "document_check/paragraph_symbols.h"
#include "document_check/unicode_text.h"
#include "encoder/bar_patterns.h"
#include "encoder/symbol_codes.h"

namespace document_check {
namespace {

using namespace zbar;  // its C interface, declared in a namespace under C++

// The program's font: a glyph is its pattern's modules wide, at
// encoder::kFontModulesPerEm modules to the em.
constexpr double kModulesPerEm = encoder::kFontModulesPerEm;
const double kCharacterModules = encoder::moduleCount(0);
const double kStopModules = encoder::moduleCount(encoder::kSymbolValueCount - 1);
// How far a glyph may stand from where its advance puts it: the producer's
// rounding of positions (a word processor's twips) stays well inside.
constexpr double kPitchTolerance = 0.2;  // modules
// Glyph widths that differ from the program's by more than this share.
constexpr double kWidthTolerance = 0.02;

struct Glyph {
  char32_t c = 0;
  double x = 0, y = 0, width = 0, height = 0;  // points, from the page's top left
  double size = 0;
  std::string font;
  bool code128 = false;
  bool spaceAfter = false;
  int line = 0;
};

double moduleOf(const Glyph& g) { return g.size / kModulesPerEm; }
bool isStart(char32_t c) { return c >= encoder::kStartA && c <= encoder::kStartC; }
bool isStop(char32_t c) { return c == encoder::kStop; }

std::string modules(double m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", m);
  return text;
}

// The page's glyphs line by line, top to bottom, each line left to right.
// Poppler's own reading order takes a wide gap (a justified line's) for a
// column's edge, so the lines are found here: glyphs whose middles fall
// within one another's height are one line.
std::vector<Glyph> glyphsOf(const poppler::page& page) {
  std::vector<Glyph> glyphs;
  for (const poppler::text_box& box : page.text_list(poppler::page::text_list_include_font)) {
    const poppler::ustring text = box.text();
    const double size = box.get_font_size();
    for (std::size_t i = 0; i < text.size(); ++i) {
      const poppler::rectf r = box.char_bbox(i);
      Glyph g;
      g.c = text[i];
      g.x = r.x();
      g.y = r.y();
      g.width = r.width();
      g.height = r.height();
      g.size = size;
      g.font = box.get_font_name(static_cast<int>(i));
      g.code128 = isCode128Family(g.font);
      g.spaceAfter = i + 1 == text.size() && box.has_space_after();
      glyphs.push_back(std::move(g));
    }
  }
  const auto middle = [](const Glyph& g) { return g.y + g.height / 2; };
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [&](const Glyph& a, const Glyph& b) { return middle(a) < middle(b); });
  int line = 0;
  double bottom = -1e9;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (middle(glyphs[i]) > bottom) {
      std::stable_sort(glyphs.begin() + static_cast<long>(lineStart), glyphs.begin() + static_cast<long>(i),
                       [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
      ++line;
      lineStart = i;
      bottom = glyphs[i].y + glyphs[i].height;
    }
    bottom = std::max(bottom, middle(glyphs[i]) + glyphs[i].height / 4);
    glyphs[i].line = line;
  }
  std::stable_sort(glyphs.begin() + static_cast<long>(lineStart), glyphs.end(),
                   [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
  return glyphs;
}

// One symbol string on a page: its glyphs (spaces restored) and where the
// bars stand.
struct PdfRun {
  std::u32string text;
  std::vector<std::string> problems;
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  double module = 0;
  std::size_t first = 0;  // index of its first glyph on the page
  std::size_t last = 0;   // and of its last
  bool split = false;
};

class PageRuns {
 public:
  explicit PageRuns(const std::vector<Glyph>& glyphs) : glyphs_(glyphs) {}

  std::vector<PdfRun> find() {
    std::vector<PdfRun> runs;
    for (std::size_t k = 0; k < glyphs_.size();) {
      if (!glyphs_[k].code128) {
        ++k;
        continue;
      }
      PdfRun run;
      run.first = k;
      run.module = moduleOf(glyphs_[k]);
      k = gather(k, run);
      // A symbol cut by the end of a line, going on at the next line's start.
      while (!run.text.empty() && !isStop(run.text.back()) && k < glyphs_.size() && glyphs_[k].code128 &&
             glyphs_[k].line != glyphs_[k - 1].line && !isStart(glyphs_[k].c)) {
        run.split = true;
        // A line breaks at a space, which it swallows, or after - or /.
        if (run.text.back() != U'-' && run.text.back() != U'/') run.text += U' ';
        k = gather(k, run);
      }
      if (run.split) run.problems.push_back("the run is split over two lines");
      run.last = k - 1;
      runs.push_back(std::move(run));
    }
    return runs;
  }

 private:
  struct Pitch {
    double error;  // modules off where the font's advances put the next glyph
    bool space;    // the advance of restored spaces, not a glyph's
  };

  // The end of the glyphs from `k` on its line that belong to one symbol:
  // those in "Code 128", and glyphs in another font between them while the
  // symbol has not stopped.
  std::size_t runEnd(std::size_t k) const {
    const int line = glyphs_[k].line;
    std::size_t end = k;
    while (end < glyphs_.size() && glyphs_[end].line == line) {
      if (glyphs_[end].code128) {
        ++end;
        continue;
      }
      if (end > k && isStop(glyphs_[end - 1].c)) break;
      std::size_t resume = end;
      while (resume < glyphs_.size() && glyphs_[resume].line == line && !glyphs_[resume].code128) ++resume;
      if (resume == glyphs_.size() || glyphs_[resume].line != line || isStart(glyphs_[resume].c)) break;
      end = resume;
    }
    return end;
  }

  // Takes the glyphs of one line from `k`: their text, with the spaces
  // poppler leaves out counted from the gaps, and what their advances say
  // of the layout.
  std::size_t gather(std::size_t k, PdfRun& run) {
    std::vector<Pitch> pitches;
    std::vector<double> widthRatios;
    double stopWidth = 0;
    std::string font;
    const std::size_t end = runEnd(k);
    // How much wider than ours the glyphs stand: the median, which single
    // stretched spaces do not move.
    for (std::size_t i = k; i + 1 < end; ++i) {
      const Glyph& g = glyphs_[i];
      if (!g.code128 || !glyphs_[i + 1].code128 || isStop(g.c)) continue;
      widthRatios.push_back(std::min(glyphs_[i + 1].x - g.x, g.width) / (kCharacterModules * moduleOf(g)));
    }
    double scale = 1;
    if (!widthRatios.empty()) {
      std::vector<double> sorted = widthRatios;
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
      scale = sorted[sorted.size() / 2];
    }
    for (std::size_t i = k; i < end; ++i) {
      const Glyph& g = glyphs_[i];
      if (!g.code128) {
        std::size_t j = i;
        std::u32string part;
        while (j < end && !glyphs_[j].code128) part += glyphs_[j++].c;
        run.problems.push_back(describePiece(run.text.size() + 1, part) + (part.size() == 1 ? " is" : " are") +
                               " shown in \"" + g.font + "\", not \"Code 128\"");
        run.text += part;
        i = j - 1;
        continue;
      }
      const double module = moduleOf(g);
      const double expected = (isStop(g.c) ? kStopModules : kCharacterModules) * module * scale;
      font = g.font;
      run.text += g.c;
      run.left = std::min(run.left, g.x);
      run.right = std::max(run.right, g.x + g.width);
      run.top = std::min(run.top, g.y);
      run.bottom = std::max(run.bottom, g.y + g.height);
      if (i + 1 == end || !glyphs_[i + 1].code128) {
        if (isStop(g.c)) stopWidth = g.width / module;
        continue;
      }
      const double pitch = glyphs_[i + 1].x - g.x;
      const double gap = pitch - expected;
      // Spaces are no glyphs to poppler: the gap says how many there were.
      const double space = kCharacterModules * module * scale;
      // A gap of no whole number of spaces is one stretched space (a
      // justified line's), the likeliest reading.
      long spaces = g.spaceAfter || gap > space / 2 ? std::clamp(std::lround(gap / space), 1L, 1000L) : 0;
      if (spaces > 1 && std::abs(gap / space - static_cast<double>(spaces)) > 0.2) spaces = 1;
      pitches.push_back({(gap - static_cast<double>(spaces) * space) / module, spaces > 0});
      run.text.append(static_cast<std::size_t>(spaces), U' ');
    }
    judgeLayout(pitches, widthRatios.size(), scale, stopWidth, font, run);
    return end;
  }

  static void judgeLayout(const std::vector<Pitch>& pitches, std::size_t measured, double scale, double stopWidth,
                          const std::string& font, PdfRun& run) {
    if (measured >= 3) {
      const double ratio = scale;
      if (std::abs(ratio - 1) > kWidthTolerance) {
        // Another font's widths scale every glyph, the stop's too; letter
        // spacing moves the glyphs apart, and the last one ends where its
        // own advance does.
        const double extra = (ratio - 1) * kCharacterModules;
        const bool spaced = stopWidth <= 0 || std::abs(stopWidth / kStopModules - ratio) > kWidthTolerance;
        if (spaced) {
          run.problems.push_back("letter spacing of " + modules(extra) + " modules moves every bar");
        } else {
          run.problems.push_back("the font \"" + font + "\" is not this program's \"Code 128\": its glyphs are " +
                                 modules(ratio * kCharacterModules) + " modules wide, not 11");
        }
        return;
      }
    }
    bool stretchedSpace = false;
    std::size_t moved = 0;
    double worst = 0;
    for (const Pitch& p : pitches) {
      if (std::abs(p.error) <= kPitchTolerance) continue;
      if (p.space) {
        stretchedSpace = true;
        continue;
      }
      ++moved;
      if (std::abs(p.error) > std::abs(worst)) worst = p.error;
    }
    if (moved > 0) {
      run.problems.push_back("kerning or letter spacing moves " + std::to_string(moved) + " glyph" +
                             (moved > 1 ? "s" : "") + " by up to " + modules(worst) + " modules");
    }
    if (stretchedSpace) {
      run.problems.push_back(
          "a space is not the font's width: a justified paragraph stretches spaces, and a space of another font "
          "(a no-break space) has its own");
    }
  }

  const std::vector<Glyph>& glyphs_;
};

// The text before a run on its page, for a person to find it.
std::string textBeforeGlyph(const std::vector<Glyph>& glyphs, std::size_t first) {
  std::u32string text;
  const std::size_t from = first > 60 ? first - 60 : 0;
  for (std::size_t i = from; i < first; ++i) {
    if (glyphs[i].code128) {
      text.clear();  // another symbol says nothing of this one's place
      continue;
    }
    text += glyphs[i].c;
    if (glyphs[i].spaceAfter || (i + 1 < first && glyphs[i + 1].line != glyphs[i].line)) text += U' ';
  }
  return textBefore(text);
}

// Zbar's reading of one rendered strip: every Code 128 symbol's data.
std::vector<std::string> scanStrip(const poppler::image& strip) {
  std::vector<std::string> found;
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_CODE128, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  const int width = strip.width(), height = strip.height(), stride = strip.bytes_per_row();
  std::vector<unsigned char> gray(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(reinterpret_cast<const unsigned char*>(strip.const_data()) + static_cast<std::size_t>(y) * stride,
                width, gray.data() + static_cast<std::size_t>(y) * width);
  }
  zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
  zbar_image_set_data(image, gray.data(), gray.size(), nullptr);
  if (zbar_scan_image(scanner, image) > 0) {
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s != nullptr; s = zbar_symbol_next(s)) {
      found.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    }
  }
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
  return found;
}

// Columns of ink in the quiet zones: dark pixels within kQuietZoneModules
// of the bars, on the rows the bars span.
std::string quietZoneInk(const poppler::image& strip, int barsLeft, int barsRight, double modulePixels) {
  const int zone = static_cast<int>(std::lround(kQuietZoneModules * modulePixels));
  const int edge = 2;  // the bars' own smoothed edge
  const unsigned char* data = reinterpret_cast<const unsigned char*>(strip.const_data());
  const int stride = strip.bytes_per_row();
  auto inkIn = [&](int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, strip.width());
    double nearest = -1;
    for (int y = 0; y < strip.height(); ++y) {
      const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
      for (int x = from; x < to; ++x) {
        if (row[x] < 128) {
          const double distance = (x < barsLeft ? barsLeft - x : x - barsRight) / modulePixels;
          if (nearest < 0 || distance < nearest) nearest = distance;
        }
      }
    }
    return nearest;
  };
  const double left = inkIn(barsLeft - zone, barsLeft - edge);
  const double right = inkIn(barsRight + edge, barsRight + zone);
  std::string where;
  if (left >= 0) where = "ink " + modules(left) + " modules left of the bars";
  if (right >= 0) where += (where.empty() ? "ink " : " and ") + modules(right) + " modules right of them";
  if (where.empty()) return {};
  return "no quiet zone: " + where + " (a scanner needs " + modules(kQuietZoneModules) + ")";
}

void scanRun(const poppler::page& page, const poppler::page_renderer& renderer, const PdfRun& run,
             SymbolCheck& check) {
  const double scale = kScanDpi / 72.0;
  const double margin = (kQuietZoneModules + 2) * run.module;
  const int x = static_cast<int>(std::floor((run.left - margin) * scale));
  const int y = static_cast<int>(std::floor(run.top * scale));
  const int w = static_cast<int>(std::ceil((run.right - run.left + 2 * margin) * scale));
  const int h = std::max(1, static_cast<int>(std::ceil((run.bottom - run.top) * scale)));
  const poppler::image strip = renderer.render_page(&page, kScanDpi, kScanDpi, x, y, w, h);
  if (!strip.is_valid()) {
    check.problems.push_back("poppler could not render the page to scan it");
    return;
  }
  const int barsLeft = static_cast<int>(std::lround(run.left * scale)) - x;
  const int barsRight = static_cast<int>(std::lround(run.right * scale)) - x;
  const std::string ink = quietZoneInk(strip, barsLeft, barsRight, run.module * scale);
  if (!ink.empty()) check.problems.push_back(ink);
  if (!check.problems.empty() || check.scanned.empty()) return;
  const std::vector<std::string> found = scanStrip(strip);
  if (found.empty()) {
    check.problems.push_back("zbar cannot read the symbol printed at " + std::to_string(kScanDpi) + " dpi");
  } else if (std::find(found.begin(), found.end(), check.scanned) == found.end()) {
    std::string shown;
    for (unsigned char c : found.front()) {
      if (c == 0x1D) shown += "<GS>";
      else appendUtf8(c, shown);
    }
    check.problems.push_back("zbar reads the printed symbol as \"" + shown + "\", not as its text says");
  }
}

void quiet(const std::string&, void*) {}

}  // namespace

bool checkPdf(std::string_view bytes, SymbolJudge& judge, std::vector<SymbolCheck>& out, std::string& error) {
  static std::once_flag silenced;
  // Poppler's complaints about damaged files are this program's to word.
  std::call_once(silenced, [] { poppler::set_debug_error_function(quiet, nullptr); });
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "too large for poppler";
    return false;
  }
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) {
    error = "damaged PDF: poppler cannot open it";
    return false;
  }
  if (document->is_locked()) {
    error = "encrypted PDF: it needs a password to open";
    return false;
  }
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_image_format(poppler::image::format_gray8);
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t unstopped = kNone;  // the check of a symbol cut by the end of the page
  for (int p = 0; p < document->pages(); ++p) {
    const std::unique_ptr<poppler::page> page(document->create_page(p));
    if (!page) continue;
    const std::vector<Glyph> glyphs = glyphsOf(*page);
    std::vector<PdfRun> runs = PageRuns(glyphs).find();
    for (std::size_t k = 0; k < runs.size(); ++k) {
      PdfRun& run = runs[k];
      // The page's last line holds a symbol that has not stopped, the
      // next page's first one that has not started: one symbol, cut.
      if (k == 0 && unstopped != kNone && !isStart(run.text.front()) && glyphs[run.first].line == glyphs.front().line) {
        out[unstopped].problems.push_back("the run goes on at the top of page " + std::to_string(p + 1));
        run.problems.push_back("the run begins at the foot of page " + std::to_string(p));
      }
      SymbolCheck& check = out.emplace_back();
      check.place = "page " + std::to_string(p + 1);
      check.before = textBeforeGlyph(glyphs, run.first);
      judge.judge(run.text, check);
      check.problems.insert(check.problems.end(), run.problems.begin(), run.problems.end());
      if (!run.split) scanRun(*page, renderer, run, check);
    }
    unstopped = kNone;
    if (!runs.empty() && !isStop(runs.back().text.back()) && runs.back().last + 1 == glyphs.size()) {
      unstopped = out.size() - 1;
    }
  }
  return true;
}

}  // namespace document_check
