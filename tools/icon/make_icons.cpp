// Writes the program's icons for the desktop menus, from the same layout as
// the window's icon: hicolor/scalable/apps/code-ean128.svg and
// hicolor/NxN/apps/code-ean128.png under the output directory.

#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_icon.h"
#include "app/icon_layout.h"

namespace {

// Builds an icon tree under the directory given on the command line: one SVG put together as text
// from the layout's bars, then a greyscale PNG for each listed size. Each directory is made before
// its file is written. The first failure ends the run with status 1 and leaves the files already
// written; a wrong argument count gives 2.
constexpr const char* kName = "code-ean128";
// The SVG is the layout at this size in user units; menus scale it.
constexpr int kSvgSize = 256;
// Each edge gives both the picture size and the directory name: 48 goes to hicolor/48x48/apps.
constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The white square comes before the bars because SVG paints in document order. Width, height and
// viewBox share one number, so a layout unit is one user unit.
std::string svg() {
  const std::string size = std::to_string(kSvgSize);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                     "\" viewBox=\"0 0 " + size + " " + size + "\" shape-rendering=\"crispEdges\">\n"
                     "<title>Code EAN128</title>\n"
                     "<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"#ffffff\"/>\n"
                     "<g fill=\"#000000\">\n";
  for (const app::IconRect& bar : app::iconBars(kSvgSize)) {
    text += "<rect x=\"" + std::to_string(bar.x) + "\" y=\"" + std::to_string(bar.y) + "\" width=\"" +
            std::to_string(bar.width) + "\" height=\"" + std::to_string(bar.height) + "\"/>\n";
  }
  return text + "</g>\n</svg>\n";
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then still shows in the stream state
  // tested next. A file that could not be opened gives false too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
  std::error_code ec;
  const std::filesystem::path scalable = root / "scalable" / "apps";
  // With an error_code the call reports failure instead of throwing; a directory that already
  // exists is no error, so the tool can run again over its own output.
  std::filesystem::create_directories(scalable, ec);
  // The directory's error is tested first, so nothing is written when it could not be made.
  if (ec || !writeText(scalable / (std::string(kName) + ".svg"), svg())) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], scalable.c_str());
    return 1;
  }
  for (int size : kPngSizes) {
    const std::string edge = std::to_string(size);
    const std::filesystem::path dir = root / (edge + "x" + edge) / "apps";
    // Reusing ec is fine: a call that succeeds clears it, and an error ends the run below.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / (std::string(kName) + ".png");
    // Two colours, no alpha: the menus show it as drawn.
    const QImage picture = app::barCodePicture(size).convertToFormat(QImage::Format_Grayscale8);
    if (ec || !picture.save(QString::fromStdString(file.string()), "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
      return 1;
    }
  }
  return 0;
}
