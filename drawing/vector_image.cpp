/*
 * Draws one label as PDF or EPS by passing rectangles and caption text to a module loaded at run
 * time. vectorImage works out the layout and checks the page limits, and only then asks loadModule
 * for the drawing function. The page record points into local and caller memory, and the output
 * comes back through append. An EPS gets its exact bounding box added afterwards.
 */
#include "drawing/vector_image.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "drawing/page_limits.h"
#include "drawing/vector_page.h"
#include "encoder/bar_walk.h"
#include "platform/program_dir.h"

#ifndef EAN128_MODULE_DIR
// loadModule joins this to the program's directory: from /opt/x/bin it leads to
// /opt/x/lib/code-ean128/modules. An absolute path here would replace that directory, as the path
// operator does.
#define EAN128_MODULE_DIR "../lib/code-ean128/modules"
#endif

namespace cli {
namespace {

constexpr const char* kModuleName = "ean128-vector.so";

// The build tree keeps the module beside the program; an installed tree
// in its library folder, found relative to the program so that a moved
// tree still finds it.
Ean128DrawVector loadModule(std::string& error) {
  static Ean128DrawVector draw = nullptr;
  static std::string failure;
  // Either a function or a message shows that the search is done, so both outcomes last for the
  // whole run. After a success, failure is empty and error is emptied with it.
  if (draw != nullptr || !failure.empty()) {
    error = failure;
    return draw;
  }
  std::error_code ec;
  const std::filesystem::path dir = platform::programDirectory();
  std::string tried;
  for (const std::filesystem::path& path : {dir / kModuleName, dir / EAN128_MODULE_DIR / kModuleName}) {
    // Only a missing file moves the search on; one that exists but cannot be loaded ends it with
    // an error.
    if (!std::filesystem::exists(path, ec)) {
      tried += (tried.empty() ? "" : ", ") + path.lexically_normal().string();
      continue;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      failure = std::string("cannot load the pdf and eps module: ") + ::dlerror();
      error = failure;
      return nullptr;
    }
    // The handle is not closed, because draw points into the loaded module.
    draw = reinterpret_cast<Ean128DrawVector>(::dlsym(handle, EAN128_DRAW_VECTOR));
    if (draw == nullptr) failure = path.string() + " is not this program's pdf and eps module";
    error = failure;
    return draw;
  }
  failure = std::string("the pdf and eps module ") + kModuleName + " is not installed (looked for " + tried + ")";
  error = failure;
  return nullptr;
}

// cairo gives EPS files a bounding box in whole points; the exact one
// goes beside it for the programs that place the label.
void addExactBoundingBox(double width, double height, std::string& eps) {
  const std::size_t box = eps.find("%%BoundingBox:");
  const std::size_t end = box == std::string::npos ? box : eps.find('\n', box);
  // With no bounding box line, or no line end after it, the text is left unchanged.
  if (end == std::string::npos) return;
  char line[96];
  // Each doubled percent sign prints one, so the line starts with "%%".
  std::snprintf(line, sizeof line, "%%%%HiResBoundingBox: 0 0 %.4f %.4f\n", width, height);
  eps.insert(end + 1, line);
}

int append(void* context, const unsigned char* data, size_t length) {
  static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(data), length);
  return 1;
}

}  // namespace

bool vectorImage(VectorFormat format, std::string_view symbol, std::string_view caption, const ImageStyle& style,
                 std::string& bytes, std::string& error) {
  long long modules = 0;
  const std::vector<encoder::Bar> bars = encoder::barsOf(symbol, modules);
  const ImageLayout layout = layoutImage(modules, caption.size(), style);
  const double pointsPerPixel = 72.0 / style.dpi;
  error = pageLimitError(format, static_cast<double>(layout.width) * pointsPerPixel,
                         static_cast<double>(layout.height) * pointsPerPixel);
  if (!error.empty()) return false;
  const Ean128DrawVector draw = loadModule(error);
  if (draw == nullptr) return false;
  std::vector<Ean128Rect> rects;
  rects.reserve(bars.size());
  for (const encoder::Bar& bar : bars) {
    // A bar of 3 modules at 4 pixels each, reduced by 2, is 10 pixels wide and starts 1 pixel
    // further right.
    rects.push_back({static_cast<double>(layout.barsLeft + bar.x * style.module) + style.barReduction / 2,
                     static_cast<double>(layout.barsTop),
                     static_cast<double>(bar.width) * style.module - style.barReduction,
                     static_cast<double>(layout.barsHeight)});
  }
  Ean128VectorPage page{};
  page.format = format == VectorFormat::Pdf ? kEan128Pdf : kEan128Eps;
  page.width = static_cast<double>(layout.width);
  page.height = static_cast<double>(layout.height);
  page.pointsPerPixel = pointsPerPixel;
  // The record holds a bare pointer, so rects must stay alive and unchanged until draw returns.
  page.rects = rects.data();
  page.rectCount = rects.size();
  // The caption need not end in a zero byte, so textLength tells where it stops; it is 0 when the
  // layout has no text.
  page.text = layout.text ? caption.data() : "";
  page.textLength = layout.text ? caption.size() : 0;
  page.textCentre = static_cast<double>(layout.width) / 2;
  page.textBaseline = static_cast<double>(layout.textBaseline);
  page.fontPixels = layout.fontPixels;
  bytes.clear();
  char why[256] = "";
  // Zero means success here, unlike the PNG module's entry point, which returns 1.
  if (draw(&page, append, &bytes, why, sizeof why) != 0) {
    error = std::string("the ") + (format == VectorFormat::Pdf ? "PDF" : "EPS") + " could not be made: " + why;
    return false;
  }
  if (format == VectorFormat::Eps) {
    // The box is in points: 300 pixels at 300 dpi come to 72.
    addExactBoundingBox(page.width * page.pointsPerPixel, page.height * page.pointsPerPixel, bytes);
  }
  return true;
}

}  // namespace cli
